# The level browser and the level organizer (drawn by tools/artgen/ScreensBrowser.cpp).
list(APPEND VASKEL_IMAGES
    TfrmSelectLevel/imgBackground TfrmSelectLevel/imgSelect TfrmSelectLevel/imgCancel
    TfrmSelectLevel/imgThumbDiggableFloor TfrmSelectLevel/imgThumbSolidFloor
    TfrmSelectLevel/imgThumbLadder TfrmSelectLevel/imgThumbRope TfrmSelectLevel/imgThumbTrapDoor
    TfrmSelectLevel/imgThumbHiddenLadder TfrmSelectLevel/imgThumbTreasure
    TfrmSelectLevel/imgThumbGuard TfrmSelectLevel/imgThumbVaskel
    TfrmSelectLevel/imgMarkSolved TfrmSelectLevel/imgMarkTested TfrmSelectLevel/imgMarkNotTested
    TfrmOrganize/imgBackground TfrmOrganize/imgDone TfrmOrganize/imgCancel TfrmOrganize/imgDelete
    TfrmOrganize/imgReset TfrmOrganize/imgHelp)
