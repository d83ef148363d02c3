int placeholder_textmode;
