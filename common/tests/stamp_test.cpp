int placeholder_stamp;
