BEGIN
  /* With serial numbers traced, an order with a report may not be changed. */
  IF (NEW.RASTREASERIE = 'S') THEN NEW.ALTERAPEDIDOCOMLAUDO = 'N';
END
