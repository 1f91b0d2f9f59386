// The match library's home; its parts live in the folders beside this file.
