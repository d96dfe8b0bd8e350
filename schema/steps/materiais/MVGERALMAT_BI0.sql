CREATE OR ALTER TRIGGER MVGERALMAT_BI0 FOR MVGERALMAT
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  /* The global order of the movements: the order they are written in,
     whatever number the writer gave. */
  NEW.SEQUENCIA = GEN_ID(G_SEQUENCIA, 1);
END
