# The Extras menu, the map set choice and the save and resume windows.
list(APPEND VASKEL_IMAGES
    TfrmExtras/imgBackground
    TfrmExtras/imgLoadGame TfrmExtras/imgSaveGame TfrmExtras/imgLevelMapSet
    TfrmExtras/imgDesignLevels TfrmExtras/imgOrganizeLevels TfrmExtras/imgClose
    TfrmExtras/imgHighScores TfrmExtras/imgHelp TfrmExtras/imgCredits TfrmExtras/imgDefineKeys
    TfrmSelectMS/imgBackground TfrmSelectMS/imgNewMapSet TfrmSelectMS/imgSelect TfrmSelectMS/imgCancel
    TfrmSave/imgBackground TfrmSave/imgSave TfrmSave/imgCancel
    TfrmResume/imgBackground TfrmResume/imgResume TfrmResume/imgCancel TfrmResume/imgDelete)
