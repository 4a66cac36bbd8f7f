#include "platform/InterruptCleanup.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace korvelin {

namespace {

// A handler may only touch lock-free atomics and plain data published before its flag.
struct Slot {
    std::atomic<bool> used{false};
    int folderFd = -1;
    char name[RemoveOnInterrupt::MaxName + 1] = {};
};

constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int SlotCount = 8;  // a save holds the output and one dump at a time

Slot slots[SlotCount];
int guards = 0;
struct sigaction previous[std::size(Signals)];
bool installed[std::size(Signals)] = {};

void removeNames(int signal)
{
    for (Slot& slot : slots)
        if (slot.used.load())
            ::unlinkat(slot.folderFd, slot.name, 0);
    // Let the signal take its earlier course: the default ends the process once this returns.
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i] == signal && installed[i])
            ::sigaction(signal, &previous[i], nullptr);
    ::raise(signal);
}

void install()
{
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction now {};
        ::sigaction(Signals[i], nullptr, &now);
        installed[i] = now.sa_handler != SIG_IGN;
        if (!installed[i])
            continue;
        struct sigaction action {};
        action.sa_handler = removeNames;
        sigemptyset(&action.sa_mask);
        for (int other : Signals)
            sigaddset(&action.sa_mask, other);
        ::sigaction(Signals[i], &action, &previous[i]);
    }
}

void uninstall()
{
    for (std::size_t i = 0; i < std::size(Signals); ++i)
        if (installed[i])
            ::sigaction(Signals[i], &previous[i], nullptr);
}

}  // namespace

RemoveOnInterrupt::RemoveOnInterrupt(int folderFd, const std::string& name)
{
    if (name.size() > MaxName)
        return;
    for (int i = 0; i < SlotCount; ++i) {
        if (slots[i].used.load())
            continue;
        slots[i].folderFd = folderFd;
        std::memcpy(slots[i].name, name.c_str(), name.size() + 1);
        slots[i].used.store(true);
        slot_ = i;
        break;
    }
    if (slot_ >= 0 && guards++ == 0)
        install();
}

RemoveOnInterrupt::~RemoveOnInterrupt()
{
    if (slot_ < 0)
        return;
    slots[slot_].used.store(false);
    if (--guards == 0)
        uninstall();
}

}  // namespace korvelin
