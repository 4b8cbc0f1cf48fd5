#pragma once
// What the profile's cloud save asks of the popup host. The stage-play popup host implements it and
// installs itself; without a host the calls only log.
class IPopupHost {
 public:
  virtual ~IPopupHost() = default;

  // Shows the text popup with the term of `num` (0 "SuccessSave", 1 "SuccessLoad", 2 "Failed Save",
  // 3 "Failed Load", 4 "LoadDataSelect", 5 "NotConnectNetwork").
  virtual void CallTextLog(int num) = 0;
  // Closes the topmost popup only when it is the loading popup; false when nothing was closed.
  virtual bool CloseLoadingPopupOnTop() = 0;

  // The installed host (null when none); a host clears itself when it goes away.
  static void SetHost(IPopupHost* host);
  static IPopupHost* host();

  // Null-safe forms used by the game code.
  static void TextLog(int num);
  static bool CloseTopLoadingPopup();
};
