/*
 * Sends a user message to the installed sink, or to standard error when none is installed.
 */
#include "util/KxUserMessage.h"

#include <iostream>

#include "util/AppGlobal.h"

void Show_User_Message(const std::string& text)
{
    if (AppGlobal::g_Message) AppGlobal::g_Message->Show_Message(text);
    else std::cerr << text << std::endl;
}
