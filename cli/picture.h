#pragma once
// Picture output of telm-expand: the formula picture exactly as the window
// shows it after a command, or the whole formula uncut, written as a PNG.

#include <string>

#include "engine/pipeline.h"

namespace telm {

struct PictureRequest {
    std::string file;
    int offset = 0;
    // The count text as the window's count field would hold it; it decides
    // whether a fraction's denominator is drawn.
    std::string countText;
    // The whole formula at its own width (display/whole_picture.h) instead
    // of the window's 433 x 209 picture; the offset is then not used.
    bool whole = false;
};

// Draws the result and writes it to the file in one step, so that a failed
// write leaves no partial file. Returns false and fills error on failure.
bool writeFormulaPicture(const CommandResult& result, const PictureRequest& request,
                         std::string& error);

}  // namespace telm
