// The texts of the editor's value fields, and typed texts read back as
// normalised values. Each formatter returns its own static 32-byte buffer,
// valid until it is called again; callers copy it at once.
#pragma once

const char* formatPercent(float value);
float parsePercent(const char* text);

const char* formatHertz(float value);
float parseHertz(const char* text);

const char* formatNote(float value);
float parseNote(const char* text);
