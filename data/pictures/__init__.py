"""Picture plug-ins: each module offers draw(data_dir) and returns the paths it wrote."""
