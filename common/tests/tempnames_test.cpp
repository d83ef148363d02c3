int placeholder_tempnames;
