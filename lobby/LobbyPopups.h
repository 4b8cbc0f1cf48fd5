#pragma once
// The lobby's popup templates: registered once, then named in the scene's popup list.
class PopupList;

// Registers every lobby popup template (safe to call again).
void RegisterLobbyPopupTemplates();
// Names the lobby's templates in `list`.
void FillLobbyPopupList(PopupList& list);
