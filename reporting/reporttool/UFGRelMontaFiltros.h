#pragma once
// The filter panel of the user-defined reports: one captioned input control
// per report parameter (code, date, number or text), with an optional
// look-up list, the checks made on leaving each control, and the hand-over of
// the values to a stored query, a query group or the expression language.
// The builder is a window that is never shown; each report window owns one.
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLineEdit;
class QTabWidget;
class TComboLookup;
class TConexaoBanco;
class TConsulta;
class TConsultasSomenteLeitura;
class TNumEdit;
class TParametro;
class TQueryGroup;

// The rows of a look-up list ("*Query-" entries): key, listing, and for the
// subgroup cascade the group code. Built from the text it was first given.
class TConsultaLookupFiltro : public QObject {
  Q_OBJECT
public:
  QString sqlOriginal;
  QStringList colunas;
  QList<QList<QVariant>> linhas;
  QString filtro;  // in-memory filter of the rows shown (cascade)
  bool comGrupo = false;
};

// A built panel: (name, object) entries, the parameter name for its input
// control, names beginning with "*" for the rest.
class TListaFiltros {
public:
  int numero = 0;
  QList<QPair<QString, QPointer<QObject>>> itens;
  QObject* objeto(const QString& nome) const;
};

// One parameter row: Parametro, TipoParam, Tamanho, Descricao, TabelaLookup,
// ChaveLookup, CampoListagem.
using TGradeFiltros = QList<QStringList>;

class TFGRelMontaFiltros : public QWidget {
  Q_OBJECT
public:
  explicit TFGRelMontaFiltros(QWidget* pai = nullptr);
  ~TFGRelMontaFiltros() override;

  // The database of the look-up lists (a read-only connection of the
  // builder's own is opened to it); the shared connection when not set.
  void setConexao(TConexaoBanco* conexao);
  // Who is logged in (the session's values when not set).
  void setUsuarioLogado(const QString& login) { m_login = login; }
  void setCodEmpresaLogada(const QString& cod) { m_codEmpresa = cod; }
  void setNomeEmpresaInstalacao(const QString& nome) { m_nomeEmpresa = nome; }

  // Key code of the last key pressed in the report window (the builder's
  // own controls record theirs too).
  int UltimaTecla = 0;

  // Builds the controls of the grid's rows (row 0 ignored) on the panel.
  TListaFiltros* FMontaFiltros(const TGradeFiltros& grade, QWidget* painel, const QString& nomeRelatorio);
  void PLiberaFiltros(TListaFiltros*& lista);
  bool FValidaFiltros(TListaFiltros* lista);
  void PAtribuiParametrosQuery(TConsulta& query, TListaFiltros* lista);
  void PAtribuiParametrosAgrupamento(TQueryGroup& grupo, TListaFiltros* lista);
  // (parameter name, literal) for the expression language.
  QList<QPair<QString, ExprRelatorio::PExpression>> FValoresFiltros(TListaFiltros* lista);
  void PLimpaFiltros(TListaFiltros* lista);

  // The model edit's height, and the height a sheet of a panel gets.
  int alturaModelo() const;
  int alturaFolha(QWidget* painel) const;

protected:
  bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
  enum class Tipo { Codigo, Data, Numero, Texto };
  struct Controle {
    QString nome, legenda, tabela;
    Tipo tipo = Tipo::Texto;
    QPointer<QWidget> edicao;
    QPointer<TComboLookup> combo;
    QPointer<TConsultaLookupFiltro> consulta;
  };

  TConsultaLookupFiltro* abreLookup(const QString& tabela, const QString& chave, const QString& listagem);
  void preencheCombo(Controle& c);
  bool verifica(Controle& c, bool validando);
  void falha(Controle& c, const QString& mensagem);
  void aoMudar(Controle& c);
  void aoClicarCombo(Controle& c);
  void cascata(const QString& grupo);
  Controle* controleDe(QObject* objeto);
  void atribui(TListaFiltros* lista, const std::function<TParametro&(const QString&)>& parametro);
  TConexaoBanco* conexao();
  TConsultasSomenteLeitura& execucao();
  QString codigoSemMascara(const QLineEdit* e) const;

  TConexaoBanco* m_modelo = nullptr;
  std::unique_ptr<TConsultasSomenteLeitura> m_execucao;
  QHash<int, TListaFiltros*> m_listas;
  QList<std::shared_ptr<Controle>> m_controles;
  QHash<QString, QPointer<QObject>> m_referencias; // "Control-T", "Tabela-T", "Query-T"
  QString m_login, m_codEmpresa, m_nomeEmpresa;
  bool m_falhou = false;
  bool m_verificando = false;
};
