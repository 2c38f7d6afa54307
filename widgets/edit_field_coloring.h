// What the frame needs of its focus view to colour an open edit field: the
// view that opens a system edit field over itself implements it, and the
// frame answers the field's colour request from it.
#pragma once

#include "platform/win32.h"
#include "widgets/color.h"

class EditFieldColoring {
 public:
  virtual Color getEditTextColor() const = 0;
  virtual Color getEditBackColor() const = 0;
  // The brush the frame made for the field's background, which the view
  // keeps and deletes when the field closes.
  virtual HBRUSH getEditBrush() const = 0;
  virtual void setEditBrush(HBRUSH brush) = 0;

 protected:
  ~EditFieldColoring() = default;
};
