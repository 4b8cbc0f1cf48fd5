#pragma once
// The tablet hidden under floor pieces; its reveal is built with the big objects.
#include "blocks/BigObject.h"

class Tablet : public BigObject {};
