int placeholder_patterns;
