#pragma once
// The product locations as the general parameters window switches them:
// every LOCPROD row on or off at once, on the shared connection. The
// connection is asked for at each call, as the shared one is rebuilt after
// it is discarded (a re-created database) and a kept pointer would dangle.

class TLocalizacaoProdutosBO {
public:
  static TLocalizacaoProdutosBO* getInstancia();
  static TLocalizacaoProdutosBO* get() { return getInstancia(); }

  // True when at least one location was rewritten (also when it already had
  // that value); false for an empty register. Failures raise
  // "Houve um problema ao habilitar localizações.\r" followed by the cause.
  bool habilitarLocalizacoes(bool ativo);

private:
  TLocalizacaoProdutosBO() = default;
};
