// A widget on a form: bounds in the form's client coordinates, visible and
// enabled states, a font and the mouse handlers. Every setter that changes what
// is seen marks the old and the new place dirty on its form; a setter that
// changes nothing marks nothing, so mirroring a model into widgets every tick
// costs only what really moved.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/compositor/canvas.h"
#include "ui/platform/geometry.h"
#include "ui/platform/platform.h"
#include "ui/widgets/component.h"

namespace ui {

class Form;

class Control : public Component {
 public:
  Control(Form& form, std::string name);

  Form& Owner() const { return form_; }

  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.Width(); }
  int Height() const { return bounds_.Height(); }
  const Rect& BoundsRect() const { return bounds_; }
  void SetBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  const Font& GetFont() const { return font_; }
  void SetFont(const Font& font);

  // Buttons stack above every drawn widget and can hold the keyboard focus.
  virtual bool IsButton() const { return false; }
  // Paints every pixel of its bounds itself, so nothing under it needs drawing.
  virtual bool Opaque() const { return false; }
  // Painting it in one piece costs less than in several (a picture decoded as
  // it is drawn): under a whole dirty rectangle the compositor then paints it
  // once, before composing the rectangle in parts.
  virtual bool PaintsBestWhole() const { return false; }
  // Draws the widget's part of `clip` (device pixels, already inside the
  // form's client area) at its bounds mapped by the canvas's scale.
  virtual void Paint(const Canvas& canvas, const Rect& clip) = 0;
  // Form scaling: positions, sizes and the font height by MulDiv(v, m, d).
  virtual void ChangeScale(int m, int d);
  // Counts the changes of what the widget paints (picture, text, font, size,
  // state), not of where: a widget that only moved still looks the same.
  uint64_t Look() const { return look_; }

  MouseEvent OnMouseDown;
  MouseEvent OnMouseUp;
  MouseMoveEvent OnMouseMove;

 protected:
  // What it paints changed: marks its place dirty and counts a new look.
  void Invalidate();
  virtual void FontChanged() {}
  // Its width or height changed (not called for a move: the car's riders
  // move every tick).
  virtual void SizeChanged() {}

 private:
  friend class Compositor;  // keeps the control's box in its scans (slot_)

  Form& form_;
  size_t slot_ = SIZE_MAX;  // its place in the compositor's drawn widgets or buttons
  bool button_ = false;     // which of the two
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  Font font_;
  uint64_t look_ = 0;

  void MarkPlace();
  // Where it is or whether it shows may have changed; with `look`, also
  // whether it is opaque (a move alone leaves that as it was).
  void BoxChanged(bool look);
};

// Rounded v * m / d, halves away from zero, as the system's MulDiv.
int MulDiv(int v, int m, int d);

}  // namespace ui
