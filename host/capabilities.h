// The capability texts of the host interface, in their fixed order.
#pragma once

constexpr int hostCapabilityCount = 16;
constexpr int pluginCapabilityCount = 25;
extern const char* const hostCapabilities[hostCapabilityCount];
extern const char* const pluginCapabilities[pluginCapabilityCount];
