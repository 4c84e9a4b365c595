-- The registry list reads its rows in the order it shows them, walking an
-- index of the persons' table and stopping after the packet on screen: an
-- index for each order by a column of the persons that has none, the name
-- key and the fiscal code read backwards.
--
-- Birth date has none on purpose: it follows the category (pupils are the
-- youngest), so a walk by birth date would read every parent and member of
-- staff before the first pupil, or the other way round; sorting the rows of
-- the category is faster there.

CREATE DESCENDING INDEX IX_TANA_IDX_DESC ON TANA_ANAGRAFICHE (SANACOGNOMENOMEIDX);
CREATE DESCENDING INDEX IX_TANA_CODFISC_DESC ON TANA_ANAGRAFICHE (SANACODFISCALE);
