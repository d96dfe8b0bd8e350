/*
 * Prepares and checks the extra data that certain invoice models need. PInicia comes first: it
 * sets the model, loads the code tables, creates the complement object and reads what is already
 * stored for the invoice. FValidaComplemento then picks the fields by model, checks each code
 * against those tables and puts the accepted values into the object. Nothing here writes to the
 * database.
 */
#include "purchasing/entry/UComplementoNF.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UTexto.h"

namespace entmat {

// The comparison is exact, so a model with stray spaces gives Nenhuma. Five models have a case of
// their own; those in `outros` share ModeloXX.
TAbaComplemento FAbaComplemento(const QString& modelo)
{
  if (modelo == u"06") return TAbaComplemento::Modelo06;
  if (modelo == u"21") return TAbaComplemento::Modelo21;
  if (modelo == u"22") return TAbaComplemento::Modelo22;
  if (modelo == u"28") return TAbaComplemento::Modelo28;
  if (modelo == u"29") return TAbaComplemento::Modelo29;
  static const QStringList outros = {"07", "08", "8B", "09", "10", "11", "26", "27"};
  if (outros.contains(modelo)) return TAbaComplemento::ModeloXX;
  return TAbaComplemento::Nenhuma;
}

// The names are joined straight into the SQL of PInicia, so they must remain constants. PInicia
// reaches them by casting 0 to 4, which ties its loop to the values of the enumerators.
QString FNomeTabelaComplemento(TTabelaComplemento tabela)
{
  switch (tabela) {
  case TTabelaComplemento::ConsumoEnergia: return QStringLiteral("SPEDENERGIACCONSUMO");
  case TTabelaComplemento::TipoLigacao: return QStringLiteral("SPEDENERGIATPLIGACAO");
  case TTabelaComplemento::GrupoTensao: return QStringLiteral("SPEDENERGIAGTENSAO");
  case TTabelaComplemento::ConsumoAgua: return QStringLiteral("SPEDAGUACCONSUMO");
  case TTabelaComplemento::TipoAssinante: return QStringLiteral("SPEDCOMUNITPASSINANTE");
  }
  return {};
}

TComplementoNF::TComplementoNF(TConexaoBanco* conexao) : m_conexao(conexao) {}

// May run again for another invoice: the model, the tables, the complement object and the stored
// values are all replaced. m_gravado is filled only when the invoice exists with the same model
// and has a complement row.
void TComplementoNF::PInicia(const QString& modelo, const TChaveNotaEntrada& chave, bool produtos)
{
  m_modelo = modelo;
  m_modeloGravado.clear();
  m_gravado.reset();
  // The code tables (names fixed above, never typed).
  for (int t = 0; t < 5; ++t) {
    // The position in m_tabelas is the enumerator's value, the same index FExisteCodigo uses.
    // Codes are trimmed on loading, so padding in the column does not spoil the lookup.
    m_tabelas[t].clear();
    TConsulta q(m_conexao);
    q.setSQL(QStringLiteral("SELECT CODIGO, DESCRICAO FROM ") + FNomeTabelaComplemento(TTabelaComplemento(t)));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) m_tabelas[t].insert(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString());
  }

  m_complemento = std::make_unique<TCompDadosNF>();
  m_complemento->SetCodEmpresa(chave.codEmpresa);
  m_complemento->SetCodFornec(chave.codFornec);
  m_complemento->SetNumeroNF(chave.numeroNf);
  // "P" goes with NFENTRC and "M" with NFENTRCMAT; the same letter later filters NFENTRCCOMPL,
  // which holds rows of both kinds.
  m_complemento->SetProdMat(produtos ? QStringLiteral("P") : QStringLiteral("M"));

  // Shared by the two queries below, whose parameters have the same names. It is called after each
  // setSQL, as the parameters belong to the statement just set.
  const auto chaveNaConsulta = [&](TConsulta& q) {
    q.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(chave.codEmpresa);
    q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(chave.codFornec);
    q.ParamByName(QStringLiteral("PNUMERONF")).setAsString(chave.numeroNf);
  };
  TConsulta q(m_conexao);
  q.setSQL(QStringLiteral("SELECT MODELO FROM ") + (produtos ? QStringLiteral("NFENTRC") : QStringLiteral("NFENTRCMAT")) +
           QStringLiteral(" WHERE CODEMPRESA = :PCODEMPRESA AND CODFORNEC = :PCODFORNEC AND NUMERONF = :PNUMERONF"));
  chaveNaConsulta(q);
  q.Open();
  if (!q.IsEmpty()) m_modeloGravado = q.Fields(0).AsString().trimmed();
  // Stored codes are of use only for the model they were entered under. An invoice stored as "06"
  // and opened as "21" stops here with m_gravado empty, as does one not stored yet.
  if (m_modeloGravado.isEmpty() || m_modeloGravado != modelo) return;

  q.setSQL(QStringLiteral("SELECT ALIQICMS, CLASSECONSUMO, TIPOLIGACAO, GRUPOTENSAO, TIPOASSINANTE FROM NFENTRCCOMPL "
                          "WHERE CODEMPRESA = :PCODEMPRESA AND CODFORNEC = :PCODFORNEC AND NUMERONF = :PNUMERONF "
                          "AND PRODMAT = :PPRODMAT"));
  chaveNaConsulta(q);
  q.ParamByName(QStringLiteral("PPRODMAT")).setAsString(m_complemento->ProdMat());
  q.Open();
  // Leaving m_gravado empty tells "no complement stored" apart from one stored with a zero rate
  // and blank codes.
  if (q.IsEmpty()) return;
  TComplementoGravado g;
  g.aliqIcms = q.Fields(0).AsFloat();
  g.classeConsumo = q.Fields(1).AsString().trimmed();
  g.tipoLigacao = q.Fields(2).AsString().trimmed();
  g.grupoTensao = q.Fields(3).AsString().trimmed();
  g.tipoAssinante = q.Fields(4).AsString().trimmed();
  m_gravado = g;
}

// A blank code stays empty instead of being filled with zeros, so validaCodigo can report it as
// missing.
QString TComplementoNF::FCodigoPadronizado(const QString& codigo, int largura)
{
  if (codigo.trimmed().isEmpty()) return {};
  return FZeroEsquerda(codigo, largura);
}

// The match is exact, so the code must already have the table's width, as FCodigoPadronizado gives
// it.
bool TComplementoNF::FExisteCodigo(TTabelaComplemento tabela, const QString& codigo) const
{
  return !codigo.isEmpty() && m_tabelas[int(tabela)].contains(codigo);
}

// An empty text means the rate is accepted; both limits, 0 and 100, are valid.
QString TComplementoNF::FMensagemAliquota(double aliquota)
{
  if (aliquota < 0) return QString::fromUtf8("Alíquota do icms não pode ser menor que 0.");
  if (aliquota > 100) return QString::fromUtf8("Alíquota do icms deve ser menor ou igual a 100.");
  return {};
}

// Returns a default answer when the code is accepted, and only then writes `aceito`. A missing
// code is refused with the caller's text and the field left alone; an unknown one also asks for
// the field to be cleared.
TRecusaComplemento TComplementoNF::validaCodigo(TCampoComplemento campo, const QString& texto, int largura,
                                                TTabelaComplemento tabela, const char* emBranco,
                                                QString& aceito) const
{
  TRecusaComplemento r;
  r.campo = campo;
  const QString codigo = FCodigoPadronizado(texto, largura);
  bool numero = false;
  const int valor = codigo.toInt(&numero);
  // toInt gives 0 for text that is not a number too, hence the flag. "00" counts as left blank,
  // while "A1" goes on to the table lookup.
  if (codigo.isEmpty() || (numero && valor == 0)) {
    r.mensagem = QString::fromUtf8(emBranco);
    return r;
  }
  if (!FExisteCodigo(tabela, codigo)) {
    r.mensagem = QString::fromUtf8("Código não cadastrado.");
    r.limpaCampo = true;
    return r;
  }
  aceito = codigo;
  return {};
}

// Checks in a fixed order and stops at the first refusal, whose `campo` tells which field is at
// fault. Values are stored as they pass: if model 06 is refused at the voltage group, the rate,
// class and connection type are already in m_complemento, and the next call overwrites them.
TRecusaComplemento TComplementoNF::FValidaComplemento(const TComplementoDigitado& d)
{
  // The rate is checked for every model, before any code.
  if (d.aliquotaIcms < 0 || d.aliquotaIcms > 100) {
    TRecusaComplemento r;
    r.campo = TCampoComplemento::Aliquota;
    r.mensagem = d.aliquotaIcms < 0 ? QString::fromUtf8("Alíquota do icms não pode ser menor que 0.")
                                    : QString::fromUtf8("Alíquota do icms deve ser menor que 100.");
    return r;
  }
  m_complemento->SetAliqIcms(d.aliquotaIcms);
  QString codigo;
  TRecusaComplemento r;
  switch (FAbaComplemento(m_modelo)) {
  case TAbaComplemento::Modelo06:
    r = validaCodigo(TCampoComplemento::ClasseEnergia, d.classeEnergia, 2, TTabelaComplemento::ConsumoEnergia,
                     "Classe de consumo de energia não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetClasseConsumo(codigo);
    r = validaCodigo(TCampoComplemento::TipoLigacao, d.tipoLigacao, 1, TTabelaComplemento::TipoLigacao,
                     "Código do tipo de ligação não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetTipoLigacao(codigo);
    r = validaCodigo(TCampoComplemento::GrupoTensao, d.grupoTensao, 2, TTabelaComplemento::GrupoTensao,
                     "Código do grupo de tensão não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetGrupoTensao(codigo);
    break;
  case TAbaComplemento::Modelo21:
  case TAbaComplemento::Modelo22: {
    // Both models use the same table, width and destination; only the typed field read and the
    // field reported in a refusal differ.
    const bool primeiro = FAbaComplemento(m_modelo) == TAbaComplemento::Modelo21;
    r = validaCodigo(primeiro ? TCampoComplemento::TipoAssinante21 : TCampoComplemento::TipoAssinante22,
                     primeiro ? d.tipoAssinante21 : d.tipoAssinante22, 1, TTabelaComplemento::TipoAssinante,
                     "Código do tipo de assinante não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetTipoAssinante(codigo);
    break;
  }
  // The gas class is looked up in the energy consumption table, and it goes to the same
  // ClasseConsumo as the energy and water classes.
  case TAbaComplemento::Modelo28:
    r = validaCodigo(TCampoComplemento::ClasseGas, d.classeGas, 2, TTabelaComplemento::ConsumoEnergia,
                     "Classe de consumo de gás não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetClasseConsumo(codigo);
    break;
  case TAbaComplemento::Modelo29:
    r = validaCodigo(TCampoComplemento::ClasseAgua, d.classeAgua, 2, TTabelaComplemento::ConsumoAgua,
                     "Classe de consumo de água não pode ficar em branco.", codigo);
    if (!r.aceito()) return r;
    m_complemento->SetClasseConsumo(codigo);
    break;
  // These models have no codes to check, so the rate stored above is all they set.
  case TAbaComplemento::ModeloXX:
  case TAbaComplemento::Nenhuma:
    break;
  }
  return {};
}

} // namespace entmat
