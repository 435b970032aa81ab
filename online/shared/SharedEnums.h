#pragma once
#include <cstdint>

// Enums that travel on the game-server wire, one byte each unless said. Values outside the
// lists are kept as read; the receiving screen decides.
namespace GameServer::Shared {

// Numbered differently from the client's own GameMode: convert by name, never by number.
enum class GameMode : uint8_t { Pregame = 0, Bolhas = 1, VornaOuQuelta = 2, TortaNaCara = 3, Pisos = 4 };
enum class TeamColor : uint8_t { Blue = 0, Yellow = 1, None = 255 };
enum class BubbleType : uint8_t { Yellow = 0, Blue = 1, Invert = 2, Green = 3, Bomb = 4, Special = 5 };
enum class PenaltyGame : uint8_t { Shock = 0, Apple = 1, Table = 2, Shuttlecock = 3, Racket = 4, None = 255 };
enum class AnswerOrder : uint8_t { First = 0, Second = 1, Third = 2 };
enum class FeedbackType : uint8_t { Correct = 0, Incorrect = 255 };
enum class SkipType : uint8_t { None = 0, Pass = 1, Repass = 2, Pay = 3, TimeUp = 4 };
enum class FirstConnectionStatus : uint8_t { Accepted = 0, Denied = 1 };
// A 32-bit enum, carried as an unsigned 16-bit inside RpcData.
enum class RPCTarget : int32_t { SELF = 1, ALL = 2, ALLOTHERS = 3 };

const char* FirstConnectionStatusName(FirstConnectionStatus s);

}  // namespace GameServer::Shared
