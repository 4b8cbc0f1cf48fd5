#include "play/PopupList.h"
