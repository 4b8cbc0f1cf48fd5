#pragma once
// Board and block calls the turn needs that the board does not offer yet, kept to the least the turn
// relies on. Each goes once the board has its own.
namespace BoardStandIns {
// A special block (horizontal, vertical, X, rhombus or colour bomb) stands on a visible cell.
bool IsActiveBomb();
// The bonus bombs: every special block on a visible cell goes off.
void ShowClearBomb();
}  // namespace BoardStandIns
