// The one place stb's functions are compiled, from Debian's libstb-dev headers.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "picture/Stb.h"
