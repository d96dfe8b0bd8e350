#pragma once
// The checks of a prescription being typed in the prescription window, kept
// apart from the window: they read and rewrite the texts of the fields
// (TCamposReceita) and answer with the message to show, the kind of box and
// the field to focus. The window copies its widgets into the fields, runs a
// check, shows the answer and copies the fields back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TConexaoBanco;
class TReceita;

enum class TCaixaReceita { Aviso, Alerta };

// What a check answers. `campo` is the object name of the widget to focus
// ("LOD_Esferico", "DataReceita" ...), empty when none.
struct TResultadoReceita {
  bool ok = true;
  QString mensagem;
  TCaixaReceita caixa = TCaixaReceita::Aviso;
  QString campo;
  bool abreLista = false;     // the focused list is dropped down
  bool mostraConsulta = false; // the "Consulta" tab is shown
  bool mostraGraus = false;    // the "Graus" tab is shown

  static TResultadoReceita falha(const QString& mensagem, const QString& campo,
                                 TCaixaReceita caixa = TCaixaReceita::Aviso)
  {
    TResultadoReceita r;
    r.ok = false;
    r.mensagem = mensagem;
    r.campo = campo;
    r.caixa = caixa;
    return r;
  }
};

// One lens row of the "Graus" tab.
struct TLinhaLenteCampos {
  QString produto; // display text of the chosen product, empty when none
  bool equilibrio = false;
  QString esferico, cilindrico, eixo, dp, ap, prisma, basePrisma, adicao;
  bool FAlgumGrau() const;
};

// The texts and states of the window's fields while a prescription is edited.
struct TCamposReceita {
  QString dataPrevista, dataReceita, dataProgLab, dataSaidaLab, dataEntrega;
  bool dataPrevistaHabilitada = true, dataReceitaHabilitada = true, dataProgLabHabilitada = true,
       dataSaidaHabilitada = false, dataEntregaHabilitada = false, statusHabilitado = true;
  QString status;        // code of the status lookup, empty when none
  QString statusInicial; // status the edit began with
  bool aguardando = false, bifocal = false;
  QString codCliente, nomeCliente, codMedico, nomeMedico;
  TLinhaLenteCampos lentes[4]; // far right, far left, near right, near left
  QStringList itensLista;      // the items of the product lists
};

// Rows of the grid checked against the expected delivery date.
struct TDatasLinhaReceita {
  QDate dataReceita, dataProgLab;
};

class TValidaReceita {
public:
  TValidaReceita(TConexaoBanco* conexao, const QDate& dataMovimento);

  enum class TGrau { Esferico, Cilindrico, Eixo, Dp, Ap, Prisma, Adicao };
  // Object names of a lens row's widgets: prefix "LOD" ...; the product list.
  static QString FPrefixo(int lente);
  static QString FNomeCampoGrau(int lente, TGrau grau);
  static QString FRotuloOlho(int lente);

  // ---- single fields
  // A date field (its text completed and rewritten "dd/mm/yyyy").
  static bool FDataEmBranco(const QString& texto);
  TResultadoReceita FValidaData(QString& texto, bool habilitado, const QString& rotulo, const QString& campo) const;
  // The character checks of the signed and unsigned degrees.
  static TResultadoReceita FValidaNumeroSinal(QString& texto, const QString& campo);
  static TResultadoReceita FValidaNumero(QString& texto, const QString& campo);
  // A degree: characters, conversion, range, then the text in its format.
  static TResultadoReceita FValidaGrau(TGrau grau, QString& texto, const QString& campo);
  TResultadoReceita FValidaGraus(TCamposReceita& c) const;
  // Degrees as the window shows them from a stored prescription; 99999 empty.
  static QString FTextoGrau(TGrau grau, double valor);
  // The value typed in a degree field; 99999 when empty.
  static double FValorGrau(const QString& texto);
  // Near spherical from the far one and the addition.
  static QString FSomaAdicao(const QString& esferico, const QString& adicao);
  // Near row of an eye from its far row (when the parameter is on).
  static void PCopiaLongePerto(TCamposReceita& c, int olho);

  TResultadoReceita FValidaLente(const TCamposReceita& c, int lente, bool mostra) const;
  TResultadoReceita FValidaBifocal(const TCamposReceita& c) const;
  TResultadoReceita FValidaStatus(const TCamposReceita& c) const;
  TResultadoReceita FStatusHabilitado(const TCamposReceita& c) const;
  // `statusLinhaAtual`: status of the current grid row's prescription, empty
  // when the grid has no row (then the edit's first status comes back).
  TResultadoReceita FValidaStatusEntregue(TCamposReceita& c, const QString& statusLinhaAtual) const;
  TResultadoReceita FValidaSaidaLaboratorio(TCamposReceita& c, bool comEnter) const;
  TResultadoReceita FValidaEntregaReceita(TCamposReceita& c) const;
  TResultadoReceita FValidaPrevisaoEntrega(TCamposReceita& c, const QList<TDatasLinhaReceita>& linhas) const;
  TResultadoReceita FValidaCliente(TCamposReceita& c) const;
  TResultadoReceita FValidaMedico(TCamposReceita& c) const;
  TResultadoReceita FValidaItemLista(const TCamposReceita& c, int lente) const;
  bool FSemGraus(const TCamposReceita& c) const;
  // Leaving the dates with Enter.
  TResultadoReceita FSaiDataReceita(TCamposReceita& c) const;
  TResultadoReceita FSaiDataPrevista(TCamposReceita& c, bool incluindo, const QList<TDatasLinhaReceita>& linhas) const;
  TResultadoReceita FSaiDataProgramada(TCamposReceita& c) const;

  // Whether the product of a list text needs a prescription.
  bool FReceitaObrigatoria(const QString& textoProduto) const;
  // PARAFAT's near-degrees-from-addition parameter, read each time.
  bool FCalculaAdicao() const;

  // The whole check before recording, stopping at the first failure.
  // `disponivel` answers the free units of a product text (the message empty
  // when there are enough).
  using TDisponivel = std::function<TResultadoReceita(const QString& produto)>;
  TResultadoReceita FValidaReceita(TCamposReceita& c, bool alterando, const QList<TDatasLinhaReceita>& linhas,
                                   const QString& statusLinhaAtual, const TDisponivel& disponivel) const;

private:
  QDate FData(const QString& texto) const;
  TConexaoBanco* m_conexao;
  QDate m_movimento;
};
