#pragma once
// The lobby's buttons over the world map: settings, shop, achievements, daily bonus, roulette, saving box, star
// chest gauge, the lobby's reward video and the two link buttons with their daily gold.
namespace engine {
class GameObject;
}

// Builds the icons under `canvas`; they reach the popup host by its object name.
void BuildLobbyIcons(engine::GameObject& canvas);
