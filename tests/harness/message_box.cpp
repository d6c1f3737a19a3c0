// The message box of the tests that link message_box_log with
// -Wl,--wrap=allegro_message: what the game would show is kept, formatted, in
// allegro_messages, and nothing waits for a click.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "harness.h"

std::vector<std::string> allegro_messages;

extern "C" void __wrap_allegro_message(const char *fmt, ...)
{
    char text[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    allegro_messages.push_back(text);
}

void show_messages_at_exit()
{
    std::atexit([] {
        for (const std::string &m : allegro_messages)
            std::fprintf(stderr, "message box: %s\n", m.c_str());
    });
}
