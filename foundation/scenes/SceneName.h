#pragma once
#include <cstdint>

namespace Keldrun {

// Every scene of the game; the same value also names a pop-up scene. Numbers are stored
// and compared, so they are explicit (EndGameRageQuit, 44, is declared out of order).
enum class SceneName : int32_t {
    Loading = 0,
    RaycastCanvas = 1,
    ModalBackground = 2,
    Notification = 3,
    Roleta = 4,
    Minigame_Raquete = 5,
    Minigame_Choque = 6,
    Minigame_Maca = 7,
    Minigame_Mesa = 8,
    Minigame_Peteca = 9,
    Minigame_PisoFalso = 10,
    Gameplay_VornaOuQuelta = 11,
    Gameplay_TortaNaCara = 12,
    EndGame = 13,
    EndGameRageQuit = 44,
    Splash = 14,
    InitialLoading = 15,
    MainMenu = 16,
    Lobby = 17,
    Avatar = 18,
    Ranking = 19,
    Login = 20,
    Register = 21,
    PopUp_Login = 22,
    PopUp_Settings = 23,
    PopUp_CrossSellingVertical = 24,
    PopUp_Waiting = 25,
    PopUp_Quit = 26,
    PopUp_Pause = 27,
    Minigame_Bolhas = 28,
    SinglePlayer = 29,
    SinglePisos = 30,
    SingleBolhas = 31,
    SingleTorta = 32,
    PopUp_Settings_IOS = 33,
    PopUp_CrossSelling = 34,
    None = 35,
    Online_Roleta = 36,
    Online_Minigame_Raquete = 37,
    Online_Minigame_Choque = 38,
    Online_Minigame_Maca = 39,
    Online_Minigame_Mesa = 40,
    Online_Minigame_Peteca = 41,
    Online_Minigame_PisoFalso = 42,
    Online_Disconnect = 43,
    Store = 45,
    Friends = 46,
    PlayMenu = 47,
};

// The look of a fade.
enum class FadeImageMode : int32_t { VornaOuQuelta = 0, Black = 1, TortaNaCara = 2 };

}  // namespace Keldrun
