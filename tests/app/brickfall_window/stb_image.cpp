// stb_image's implementation, in a file of its own: its macros stay out of the
// sources batched with it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
