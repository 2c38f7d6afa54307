// Replacing a shortcut file's path by the path of the file it points to.
#pragma once

// The size of the path buffers of dropped files.
constexpr int shortcutPathSize = 1024;

// If path (a buffer of shortcutPathSize characters) names a shortcut file,
// writes the short form of its target's path into it. Answers whether it
// did; a shortcut that cannot be read or resolved keeps its own path.
bool resolveShortcut(char* path);
