// Opaque handles of the front ends' window-system objects. The core stores
// and passes them on but never looks inside; each front end converts its own
// handles to and from these types.
#pragma once

struct WindowObject;
struct FontObject;
struct MenuObject;
struct InstanceObject;
struct DeviceContextObject;

using WindowHandle = WindowObject*;
using FontHandle = FontObject*;
using MenuHandle = MenuObject*;
using InstanceHandle = InstanceObject*;
using DeviceContextHandle = DeviceContextObject*;

// A colour as the window system holds it: 0x00BBGGRR.
using ColourValue = unsigned int;
