# Sanitizer builds (to be written).
