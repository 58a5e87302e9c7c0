// Text is plain data read by the renderer; this unit keeps one source file per class.
#include "engine/Text.h"
