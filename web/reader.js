// The web edition's reader.
