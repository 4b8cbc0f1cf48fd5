/*
 * Keeps one pointer to the installed popup host and forwards calls to it; without a host, text
 * popups are logged and closing returns false.
 */
#include "core/IPopupHost.h"

#include <string>

#include "engine/io/Log.h"

namespace {
IPopupHost* gHost = nullptr;
}

void IPopupHost::SetHost(IPopupHost* host) { gHost = host; }

IPopupHost* IPopupHost::host() { return gHost; }

void IPopupHost::TextLog(int num) {
  if (gHost)
    gHost->CallTextLog(num);
  else
    engine::Log::Warning("IPopupHost: no popup host; text popup " + std::to_string(num) + " not shown");
}

bool IPopupHost::CloseTopLoadingPopup() { return gHost && gHost->CloseLoadingPopupOnTop(); }
