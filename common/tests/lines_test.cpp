int placeholder_lines;
