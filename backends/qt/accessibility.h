// What assistive technology reads of the forms: a Qt accessibility interface
// for every form window, for every item of their native menus and for every
// view whose native class cannot describe it, each answer read from the
// model's description (forms/accessible.h), and the events the model
// announces raised as Qt accessibility events. An edit that can be edited
// keeps Qt's own interface for its text; its view names it from the model.
#pragma once

#include "forms/accessible.h"
#include "forms/widget.h"

class QWidget;

namespace velmora::qt {

// Makes Qt ask this back end first for the interface of a form window or a
// view. Call once the QApplication exists; a second call changes nothing.
void InstallAccessibility();

// Raises the event the model announced about the widget shown by `view`, or
// about the cell `child` of its grid (-1: the widget itself).
void RaiseAccessEvent(QWidget& view, forms::AccessEvent event, int child);

// Tells assistive technology that the cursor cell of the grid drawn by `view`
// has the focus, once the focus event of the view itself has gone out.
void AnnounceFocusedCell(QWidget& view);

// Announces a new name or description of the widget shown by `view` where
// Qt cannot know of it: a painted caption, a hint.
void AnnouncePropertyChange(QWidget& view, const forms::Widget& widget, forms::Prop prop);

}  // namespace velmora::qt
