#pragma once

// The message catalogue: every user-visible text in English, Simplified Chinese, Persian and
// Arabic, with tr() for UTF-8 callers and trView()/trText() for Qt views.

#include "copy/catalogue.h"
#include "copy/languages.h"
#include "copy/lookup.h"
#include "copy/qt_text.h"
