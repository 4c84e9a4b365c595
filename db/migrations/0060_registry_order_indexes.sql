-- The registry list reads its rows in the order it shows them, walking an
-- index of the persons' table and stopping after the packet on screen. The
-- list is ordered by the name key, by birth date and name, or by fiscal
-- code, each either way: an index for each of these orders that has none.

CREATE DESCENDING INDEX IX_TANA_IDX_DESC ON TANA_ANAGRAFICHE (SANACOGNOMENOMEIDX);
CREATE INDEX IX_TANA_NASCITA_IDX ON TANA_ANAGRAFICHE (DANANASCITA, SANACOGNOMENOMEIDX);
CREATE DESCENDING INDEX IX_TANA_NASCITA_IDX_DESC ON TANA_ANAGRAFICHE (DANANASCITA, SANACOGNOMENOMEIDX);
CREATE DESCENDING INDEX IX_TANA_CODFISC_DESC ON TANA_ANAGRAFICHE (SANACODFISCALE);
