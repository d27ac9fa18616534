#pragma once
// A canvas that passes everything on to another one moved by (dx, dy), so
// that drawing that always starts at the typesetter's own origin (a formula
// line from kLineStartX, a layout's row 0) lands anywhere on a bigger
// surface: a line of a derivation, a band of it on a page.

#include "toolkit/canvas.h"

namespace telm {

class OffsetCanvas : public TCanvas {
  public:
    OffsetCanvas(TCanvas& target, int dx, int dy = 0) : target_(target), dx_(dx), dy_(dy) {
        Font = target.Font;
        Brush = target.Brush;
        Pen = target.Pen;
    }

    int Width() const override { return target_.Width() - dx_; }
    int Height() const override { return target_.Height() - dy_; }

    void TextOut(int x, int y, std::string_view text) override {
        // The widest cell the typesetter draws; a text this far left of the
        // target leaves no pixel on it.
        constexpr int kWidestCell = 32;
        if (x + dx_ + kWidestCell * static_cast<int>(text.size()) < 0) return;
        const Lent lent(*this);
        target_.TextOut(x + dx_, y + dy_, text);
    }
    int TextWidth(std::string_view text) override {
        const Lent lent(*this);
        return target_.TextWidth(text);
    }
    void FillRect(int left, int top, int right, int bottom) override {
        const Lent lent(*this);
        target_.FillRect(left + dx_, top + dy_, right + dx_, bottom + dy_);
    }
    void LineTo(int x, int y) override {
        const Lent lent(*this);
        target_.MoveTo(penX_ + dx_, penY_ + dy_);
        target_.LineTo(x + dx_, y + dy_);
        penX_ = x;
        penY_ = y;
    }

  protected:
    TColor pixel(int x, int y) const override { return target_.Pixels(x + dx_, y + dy_); }
    void setPixel(int x, int y, TColor c) override { target_.Pixels(x + dx_, y + dy_) = c; }

  private:
    // This canvas's font, brush and pen lent to the target for one
    // operation, so that what one drawing sets never leaks into the next.
    class Lent {
      public:
        explicit Lent(OffsetCanvas& from)
            : target_(from.target_), font_(target_.Font), brush_(target_.Brush), pen_(target_.Pen) {
            target_.Font = from.Font;
            target_.Brush = from.Brush;
            target_.Pen = from.Pen;
        }
        ~Lent() {
            target_.Font = font_;
            target_.Brush = brush_;
            target_.Pen = pen_;
        }
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;

      private:
        TCanvas& target_;
        TFont font_;
        TBrush brush_;
        TPen pen_;
    };

    TCanvas& target_;
    int dx_;
    int dy_;
};

}  // namespace telm
