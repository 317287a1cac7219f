# The help windows, the credits and the define-keys screen.
list(APPEND VASKEL_IMAGES
    TfrmHelp/imgBackground TfrmHelp/imgDone
    TfrmHelp2/imgBackground TfrmHelp2/imgDone
    TfrmHelp3/imgBackground TfrmHelp3/imgDone
    TfrmHelp4/imgBackground TfrmHelp4/imgDone
    TfrmCredits/imgBackground TfrmCredits/imgDone
    TfrmDefineKeys/imgBackground TfrmDefineKeys/imgDone TfrmDefineKeys/imgHelp
    TfrmDefineKeys/imgReset TfrmDefineKeys/imgArrow)
