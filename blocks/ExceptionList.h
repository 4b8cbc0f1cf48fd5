#pragma once
// Pictures of things that are not pieces, chosen by the stage editor.

enum class ExceptionList : int { NONE = -1, IDTILE = 0, IDGRAVITY = 1 };
