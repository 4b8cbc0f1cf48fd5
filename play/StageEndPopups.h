#pragma once
// The stage scene's end-of-stage and pause popups, built in code: the victory ceremony, the result, the continue
// offer, the extra-moves popup, the fail result, the pause menu (and the scene-change screen they lead through).
class PopupList;

namespace StageEndPopups {
// Registers the templates; later calls do nothing.
void Register();
// Puts them in the scene's popup list.
void Fill(PopupList& list);
}  // namespace StageEndPopups
