// Where a point of the adapter's picture falls in the mouse driver's
// coordinates (the MO5 screen's pixels, 0..319 and 0..199), for a window front
// end that turns the host's mouse into driver input.
//
// CGA, EGA and VGA: the host draws the MO5 screen on the whole 320x200 picture
// of the graphics modes, so a pixel of the picture is a driver pixel; a picture
// of another size (a text mode) is scaled onto the same range. Hercules: the
// MO5 screen sits inside the 720x348 picture at pixels 40..679 and lines
// 24..323, two pixels wide and one and a half lines high per MO5 pixel.
// Points outside come back clamped to the screen's edge.
#pragma once

#include "pc/devices/mouse.h"
#include "pc/video/adapter_kind.h"

namespace pc {

MousePoint mouse_point_of_picture(AdapterKind adapter, int picture_width, int picture_height,
                                  int px, int py);

}  // namespace pc
