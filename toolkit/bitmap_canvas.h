#pragma once
// The canvas of a picture area on the desktop: a Qt bitmap (QImage,
// Format_RGB32) with the program's fonts and a cache of drawn glyph cells.
// It needs Qt Gui only, never widgets, so that pictures can be drawn by
// programs without a window.

#include <QImage>
#include <functional>

#include "toolkit/canvas.h"

class TBitmapCanvas : public TCanvas {
  public:
    // A new white bitmap.
    TBitmapCanvas(int width, int height);

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    void TextOut(int x, int y, std::string_view text) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void LineTo(int x, int y) override;

    const QImage& image() const { return image_; }
    // Called after every drawing operation so that the owner can repaint.
    std::function<void()> OnChanged;

  protected:
    TColor pixel(int x, int y) const override;
    void setPixel(int x, int y, TColor c) override;

  private:
    void changed() {
        if (OnChanged) OnChanged();
    }

    QImage image_;
};
