#pragma once
// The printing engine of the banded layouts: the band tree of a stored
// layout (GRel_Layouts_Bandas, _Campos and _Agrup), filled row by row from
// the run's data sources, written as fixed-width text lines through the text
// print engine. It knows nothing of windows: the report window hands it a
// run context (catalogue database, layout, data sources, parameter values,
// print engine and print configuration).
#include "reporting/reporttool/UExpressaoRelatorio.h"
#include "core/funcoes/UNumeros.h"
#include "reporting/reporttool/UFontesRelatorio.h"
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TConexaoBanco;
class TPrintFast;
class TBanda;
class TImpressaoBandas;

// What one run of a layout hands the engine.
struct TContextoBandas {
  TConexaoBanco* conexao = nullptr; // the catalogue's database
  int codLayout = 0;
  int linhasPagina = 0;  // GRel_Layouts.LinhasPagina
  int colunasPagina = 0; // GRel_Layouts.ColunasPagina
  const ExprRelatorio::TFuncoesRelatorio* funcoes = nullptr;
  // The data sources, looked up by abbreviation ignoring case.
  std::vector<TFonteRelatorio*> fontes;
  TValoresRelatorio valores;
  TPrintFast* motor = nullptr;
  // Applies the print configuration to the engine and opens the document;
  // false stops the run (it told why). Without one, the configuration of the
  // report window's key is applied.
  std::function<bool(TPrintFast&)> configuraImpressao;
};

// One band field or group-break field.
class TCampoBanda {
public:
  TCampoBanda(TImpressaoBandas& impressao, TBanda* banda);

  quint8 tipo = 0;          // 1 date, 2 number, 0 text
  QChar operacao;           // first letter of Operacao
  QString expressao;
  QString mascara;
  int Linha = 0, Coluna = 0, Altura = 0, Largura = 0;
  QChar alinhamento;

  void Zerar();
  void Acumular();
  QString TextoImpressao() const;
  bool Mudou();
  void Guardar();

  int contador() const { return m_contador; }
  TBanda* banda() const { return m_banda; }

private:
  const ExprRelatorio::PExpression& analisa();
  QString formata(double valor) const;
  bool operacaoDeValor() const;
  // The value of the tree as it reads now, kept apart from the row.
  ExprRelatorio::PExpression congela(const ExprRelatorio::PExpression& no);

  TImpressaoBandas& m_impressao;
  TBanda* m_banda;
  qint32 m_contador = 0;
  double m_soma = 0, m_maximo = 0, m_minimo = 0;
  QString m_maiorTexto, m_menorTexto, m_textoGuardado;
  // What Guardar kept of an integer column: its number (the text is that
  // number written plainly).
  bool m_guardadoInteiro = false;
  qint32 m_inteiroGuardado = 0;
  // The printed value of a column read as it is, kept by its kind instead of
  // a literal in m_no: 0 none, 1 integer, 2 real, 3 text.
  quint8 m_guardaTipo = 0;
  qint32 m_guardaInteiro = 0;
  double m_guardaReal = 0;
  QString m_guardaTexto;
  ExprRelatorio::PExpression m_no;
  // The tree of the row it was parsed on, while the row and page stay.
  ExprRelatorio::PExpression m_noLinha;
  quint64 m_geracaoLinha = 0;
  int m_paginaLinha = 0;
  // That tree names no column nor the clock: it holds for the whole page.
  bool m_igualNaPagina = false;
  // An expression whose value depends on nothing but the columns it names
  // and the run's parameters is parsed once: its column nodes read the
  // current row. 0 not decided yet, 1 parsed once, 2 parsed per row.
  int m_modo = 0;
  ExprRelatorio::PExpression m_noFixo;
  // The parsed-once tree names no column: its value, read once.
  bool m_constante = false;
  ExprRelatorio::PExpression m_valorConstante;
  // The numeric mask as read for formatting, and the text it was read from.
  mutable std::unique_ptr<TMascaraValor> m_mascaraLida;
  mutable QString m_textoMascara;
};

class TBanda {
public:
  // Child slots, in the order a tree is walked.
  enum Filho { CabecalhoPagina = 0, CabecalhoNivel, SubNivel, RodapeNivel, RodapePagina };
  static int FilhoDoTipo(int tipoBanda); // -1 for a kind without slot

  int codBanda = 0;
  bool imprime = false;
  int tipo = 0;
  int altura = 0;
  int bordaSup = 2, bordaInf = 2;
  std::vector<std::unique_ptr<TCampoBanda>> campos;
  std::vector<std::unique_ptr<TCampoBanda>> agrup;
  std::array<std::unique_ptr<TBanda>, 5> filhos;
  TBanda* pai = nullptr;

  // Of a detail band.
  std::vector<TCampoBanda*> acumulados;
  std::vector<TBanda*> niveis;
  std::vector<TCampoBanda*> comparados;

  TBanda* filho(Filho f) const { return filhos[size_t(f)].get(); }
};

// The text's lines (split at line breaks), each word-wrapped to the width:
// breaks after a blank, a hyphen or a tab, never inside quotes; a word longer
// than the width stays whole.
QStringList FQuebraLinhas(const QString& texto, int largura);

class TImpressaoBandas {
public:
  explicit TImpressaoBandas(TContextoBandas& contexto);
  ~TImpressaoBandas();
  TImpressaoBandas(const TImpressaoBandas&) = delete;
  TImpressaoBandas& operator=(const TImpressaoBandas&) = delete;

  void PMontaBandas();
  void PLiberaBandas();
  // False when nothing was printed ("Não existem dados para impressão!", or
  // the print configuration refused).
  bool PImprimeRelatorio();

  TBanda* cabecalho() const { return m_cabecalho.get(); }
  TBanda* sumario() const { return m_sumario.get(); }
  const std::vector<std::unique_ptr<TBanda>>& detalhes() const { return m_detalhes; }

  // The expression parser's resolver of field references and parameters.
  ExprRelatorio::PExpression FResolveIdentificador(const QString& identificador) const;
  // The same, with field references as nodes that read the current row.
  ExprRelatorio::PExpression FResolveColunaViva(const QString& identificador) const;
  // A field's value on the current row as a literal.
  static ExprRelatorio::PExpression FLiteralColuna(const TFonteRelatorio& fonte, int coluna);
  const ExprRelatorio::TFuncoesRelatorio* funcoes() const { return m_ctx.funcoes; }
  // Grows whenever a data source moves: a parsed tree is good while it stays.
  quint64 geracao() const { return m_geracao; }
  // A column named in a field, read on the current row: its literal and its
  // text, built once per row whatever the nodes that read it.
  const ExprRelatorio::TExpression& literalColunaViva(int vaga) const;
  QString textoColunaViva(int vaga) const;

private:
  struct TLinhaBanda;
  struct TLinhaCampo;
  std::unique_ptr<TBanda> PCarregaBanda(const TLinhaBanda& linha, TBanda* pai, std::vector<int>& cadeia);
  void PMontaListas(TBanda& detalhe);

  void PImprimeBanda(TBanda* banda, bool verificaPagina);
  void PQuebraPagina();
  void PAvancaDados();
  void PImprimeNiveis();
  bool FFimDados() const;
  int FAlturaBanda(const TBanda* banda) const;
  void PPosicionaTexto(const TCampoBanda& campo, QStringList& linhas) const;
  void imprimeLinha(const QString& texto);
  void primeiraLinhaFontes();
  void proximaLinhaFontes();
  TFonteRelatorio* fonte(const QString& abrev) const;

  TContextoBandas& m_ctx;
  std::vector<TLinhaBanda> m_linhas;
  std::vector<TLinhaCampo> m_linhasCampos;
  std::unique_ptr<TBanda> m_cabecalho, m_sumario;
  std::vector<std::unique_ptr<TBanda>> m_detalhes;

  int m_linhaAtual = 1;
  int m_limite = 0;
  bool m_primeiraPagina = true;
  bool m_fimDados = false;
  TBanda* m_atual = nullptr;
  quint64 m_geracao = 1;
  struct TColunaViva {
    TFonteRelatorio* fonte = nullptr;
    int coluna = 0;
    quint64 geracao = 0;
    ExprRelatorio::PExpression literal;
    quint64 geracaoTexto = 0;
    QString texto;
  };
  mutable std::vector<TColunaViva> m_colunasVivas;
  QStringList m_linhasBanda;
};
