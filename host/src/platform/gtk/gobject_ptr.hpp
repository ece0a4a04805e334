#pragma once
// A GObject reference the host owns, released on every path out of its scope.
#include <glib-object.h>

#include <memory>

namespace rs::platform::gtk {

template <typename T>
struct GObjectDeleter {
    void operator()(T* p) const {
        if (p) g_object_unref(p);
    }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectDeleter<T>>;

}  // namespace rs::platform::gtk
