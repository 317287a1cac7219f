# The level designer and its report window.
list(APPEND VASKEL_IMAGES
    TfrmDesigner/imgBackground
    TfrmDesigner/imgSelectMapSet TfrmDesigner/imgNew TfrmDesigner/imgLoadEdit TfrmDesigner/imgCopy
    TfrmDesigner/imgSave TfrmDesigner/imgPlay TfrmDesigner/imgDone TfrmDesigner/imgHelp TfrmDesigner/imgClear
    TfrmDesigner/imgArrow TfrmDesigner/imgEmptyTile TfrmDesigner/imgDiggableFloor
    TfrmDesigner/imgNonDiggableFloor TfrmDesigner/imgLadder TfrmDesigner/imgRope TfrmDesigner/imgTrapDoor
    TfrmDesigner/imgHiddenLadder TfrmDesigner/imgTreasureChest TfrmDesigner/imgGuard TfrmDesigner/imgVaskel
    TfrmSaveChanges/imgBackground TfrmSaveChanges/imgDone)
