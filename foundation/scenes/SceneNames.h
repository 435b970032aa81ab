/*
 * Maps SceneName values to the text names the engine loads scenes by. The table and its lookup are
 * constexpr, so other constants can be built from them at compile time, as RaycastCanvasManager
 * does for its own scene name. A few scenes without an enum value are given as plain text
 * constants.
 */
#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "foundation/scenes/SceneName.h"

namespace Keldrun {

// The authored name of every scene, so code names scenes by SceneName and never by text.
class SceneNames {
public:
    using Row = std::pair<SceneName, const char*>;
    // The size is written out, so a new scene needs both a row and a higher count; a row too many
    // does not compile. Some names differ from their enum value, such as "Mesa" for Minigame_Mesa,
    // so a name can't be derived from the enum.
    static constexpr std::array<Row, 47> TABLE = {{
    {SceneName::Loading, "Loading"},
    {SceneName::RaycastCanvas, "RaycastCanvas"},
    {SceneName::ModalBackground, "ModalBackground"},
    {SceneName::Notification, "Notification"},
    {SceneName::Roleta, "Roleta"},
    {SceneName::Minigame_Raquete, "Minigame_Raquete"},
    {SceneName::Minigame_Choque, "Minigame_Choque"},
    {SceneName::Minigame_Maca, "Minigame_Maca"},
    {SceneName::Minigame_Mesa, "Mesa"},
    {SceneName::Minigame_Peteca, "Minigame_Peteca"},
    {SceneName::Minigame_PisoFalso, "Minigame_PisoFalso"},
    {SceneName::Gameplay_VornaOuQuelta, "M_Gameplay - Vorna ou Quelta"},
    {SceneName::Gameplay_TortaNaCara, "Online_Torta_na_Cara"},
    {SceneName::EndGame, "End Game"},
    {SceneName::EndGameRageQuit, "EndGameRageQuit"},
    {SceneName::Splash, "Splash"},
    {SceneName::InitialLoading, "InitialLoading"},
    {SceneName::MainMenu, "MainMenu"},
    {SceneName::Lobby, "Lobby"},
    {SceneName::Avatar, "Avatar"},
    {SceneName::Ranking, "Ranking"},
    {SceneName::Login, "Login"},
    {SceneName::Register, "Register"},
    {SceneName::PopUp_Login, "PopUp_Login"},
    {SceneName::PopUp_Settings, "PopUp_Settings"},
    {SceneName::PopUp_CrossSellingVertical, "PopUp_CrossSellingVertical"},
    {SceneName::PopUp_Waiting, "PopUp_Waiting"},
    {SceneName::PopUp_Quit, "PopUp_Quit"},
    {SceneName::PopUp_Pause, "PopUp_Pause"},
    {SceneName::Minigame_Bolhas, "Minigame - Bolhas"},
    {SceneName::SinglePlayer, "S_Gameplay - Vorna ou Quelta"},
    {SceneName::SinglePisos, "S_Minigame_PisoFalso"},
    {SceneName::SingleBolhas, "S_Minigame - Bolhas"},
    {SceneName::SingleTorta, "S_Gameplay - Torta na Cara"},
    {SceneName::PopUp_Settings_IOS, "PopUp_Settings_IOS"},
    {SceneName::PopUp_CrossSelling, "PopUp_CrossSelling"},
    {SceneName::Online_Roleta, "Online_Roleta"},
    {SceneName::Online_Minigame_Raquete, "Online_Minigame_Raquete"},
    {SceneName::Online_Minigame_Choque, "Online_Minigame_Choque"},
    {SceneName::Online_Minigame_Maca, "Online_Minigame_Maca"},
    {SceneName::Online_Minigame_Mesa, "Online_Minigame_Mesa"},
    {SceneName::Online_Minigame_Peteca, "Online_Minigame_Peteca"},
    {SceneName::Online_Minigame_PisoFalso, "Online_Minigame_PisoFalso"},
    {SceneName::Online_Disconnect, "Online_Disconnect"},
    {SceneName::Store, "Store"},
    {SceneName::Friends, "Friends"},
    {SceneName::PlayMenu, "PlayMenu"},
    }};

    // The scene's name; "" for a value without one (None).
    static constexpr const char* Of(SceneName scene) {
        // Searches instead of indexing by value, because the rows follow the enum's declaration
        // order: EndGameRageQuit has the value 44 but sits at index 14, which puts Splash (14) at
        // index 15.
        for (const Row& row : TABLE)
            if (row.first == scene) return row.second;
        // An empty string rather than null, so the result can go straight into a std::string.
        return "";
    }

    // Scenes that have a name and no SceneName value.
    static constexpr const char* ROUND = "Round";
    // Of can't return these names, so code that needs such a scene has to pass the text itself.
    static constexpr const char* RESULT = "Result";
    static constexpr const char* BUBBLES_TUTORIAL = "BolhaTutorial";
};

}  // namespace Keldrun
