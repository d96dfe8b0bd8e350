#pragma once
// "Localizações do produto": the read-only list of the storage locations of
// one product in one branch, each with its full address (root > ... > leaf);
// inactive locations in red. A double click shows the whole address in the
// small window TInformacaoDetalhada.
#include "commerce/pesquisa/ULocalizacoesProduto.h"
#include "core/controles/UFrmBasico.h"
#include <memory>

namespace Ui { class TFrmLocalProduto; class TInformacaoDetalhada; }

class TInformacaoDetalhada : public TFrmBasico {
  Q_OBJECT
public:
  explicit TInformacaoDetalhada(QWidget* pai = nullptr);
  ~TInformacaoDetalhada() override;
  // Appends the line caption + ": " + text.
  void PAdicionaInformacao(const QString& legenda, const QString& texto);
  QString texto() const;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  std::unique_ptr<Ui::TInformacaoDetalhada> ui;
};

class TFrmLocalProduto : public TFrmBasico {
  Q_OBJECT
public:
  explicit TFrmLocalProduto(QWidget* pai = nullptr);
  ~TFrmLocalProduto() override;

  // The full address of a location; empty when blank. Failures raise
  // "Houve um problema ao consultar a localização." + line break + cause.
  static QString FEnderecoCompleto(const QString& idLocalizacao);
  // Builds, fills and shows the window modally. Failures raise
  // "Houve um problema ao exibir as localizações." + line break + cause.
  static void PMostraLocalizacoes(const QString& codEmpresa, const QString& codProd);

  // Reads the locations into the grid.
  void PCarrega(const QString& codEmpresa, const QString& codProd);
  const QList<TLocalizacaoProdutoLinha>& linhas() const { return m_linhas; }
  void PDuploClique();

private:
  void PPreencheGrade();
  std::unique_ptr<Ui::TFrmLocalProduto> ui;
  QList<TLocalizacaoProdutoLinha> m_linhas;
  int m_colunaOrdem = -1;
  bool m_descendente = false;
};
