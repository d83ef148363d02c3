int placeholder_options;
