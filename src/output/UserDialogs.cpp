/*
 * Holds the installed dialogs pointer, falling back to one static CQtUserDialogs instance.
 */
#include "UserDialogs.h"

#include "QtUserDialogs.h"

namespace {
CUserDialogs* Installed = nullptr;
}

CUserDialogs& CUserDialogs::Current()
{
    static CQtUserDialogs own;
    return Installed ? *Installed : own;
}

void CUserDialogs::Install(CUserDialogs* dialogs) { Installed = dialogs; }
