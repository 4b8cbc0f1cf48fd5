#pragma once
// The skip guard of the turn states: once the player skips the victory bonus, a guarded step only hands
// over to "WAITUSERINPUT". True when it did.
namespace LogicStates {
bool SkipToWaitUserInput();
}
