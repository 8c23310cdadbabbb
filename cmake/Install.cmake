# Installation rules (to be written).
