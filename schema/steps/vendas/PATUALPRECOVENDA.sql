CREATE PROCEDURE PATUALPRECOVENDA (PCODPROD VARCHAR(6))
AS
BEGIN
  /* Point where a product's new sale prices reach the tables that copy them;
     this database keeps no such copy. */
  EXIT;
END
