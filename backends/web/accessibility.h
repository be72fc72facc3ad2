// The model's accessible tree on the page: what each widget of a form is
// for assistive technology (forms/accessible.h), as JSON that the page
// mirrors in ARIA. Painted widgets get transparent elements lying exactly
// over them, a board a grid of gridcells over its squares; native controls
// take the model's names on their own elements.
#pragma once

#include <functional>
#include <string>

#include "forms/form.h"

namespace velmora::web {

// The ARIA role of a model role; empty for text that needs none.
const char* AriaRole(forms::AccessibleRole role);

// {"role": ..., "name": ..., "widgets": [...]}, each widget with its number
// (`indexOf`), place in the client area (`placeOf`) and, for a grid, its cells.
std::string AccessTreeJson(const forms::Form& form, const std::function<int(const forms::Widget&)>& indexOf,
                           const std::function<forms::Rect(const forms::Widget&)>& placeOf);

}  // namespace velmora::web
