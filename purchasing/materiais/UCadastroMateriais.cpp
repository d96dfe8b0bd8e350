/*
 * Backs the material register: it checks typed fields against the database, loads one material
 * with its branch figures, and saves, deletes or deactivates it together with its supplier links.
 * The field checks answer with a TRespostaCampo that carries either a refusal message or the value
 * to put back in the field. The saves do not repeat those checks, so a caller has to run them
 * first. Every save opens its own TTransacaoPropria, which refuses to start inside a running
 * transaction and rolls back unless confirmed, so saves cannot be nested. Inserts and updates
 * share one column list and one value list that must stay in step.
 */
#include "purchasing/materiais/UCadastroMateriais.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFirebird.h"
#include "core/funcoes/UNumeros.h"
#include "core/funcoes/UTexto.h"
#include "purchasing/materiais/UCodigoMaterial.h"
#include <QVariant>
#include <initializer_list>

namespace materiais {

namespace {

// Primary or unique key violated by a row another workstation committed, and
// an update conflict on the branch counter: the draw is made again.
constexpr long kGdsChaveUnicaMat = 335544665;
constexpr long kGdsChaveDuplicadaMat = 335544349;
constexpr long kGdsConflitoMat = 335544336;
constexpr int kSqlCodeChaveDuplicadaMat = -803;

// FIncluir asks this to decide whether a failed attempt is worth repeating. The SQL code is tested
// beside the three engine codes, so one match of either kind is enough.
bool cmat_concorrencia(const EBancoDados& e)
{
  return e.codigoGds() == kGdsChaveUnicaMat || e.codigoGds() == kGdsChaveDuplicadaMat
         || e.codigoGds() == kGdsConflitoMat || e.sqlCode() == kSqlCodeChaveDuplicadaMat;
}

// esvaziar asks for the field to be cleared. The checks pass false where the input is already
// blank and there is nothing to wipe.
TRespostaCampo cmat_recusa(const char* mensagem, bool esvaziar = true)
{
  TRespostaCampo r;
  r.aprovado = false;
  r.mensagem = QString::fromUtf8(mensagem);
  r.esvaziar = esvaziar;
  return r;
}

// Leaves aprovado at the default of TRespostaCampo. valor is what the field should hold
// afterwards, often a normalised form of the typed text.
TRespostaCampo cmat_aprova(const QString& valor, const QString& descricao = {})
{
  TRespostaCampo r;
  r.valor = valor;
  r.descricao = descricao;
  return r;
}

// The first row of a statement with positional values; nothing without one.
std::optional<QList<QVariant>> cmat_linha(TConexaoBanco* cn, const QString& sql, std::initializer_list<QVariant> valores)
{
  // The values bind to the "?" marks by position. Rows after the first are ignored, so the
  // statements passed here look up a key or only ask whether a row exists.
  const fb::Resultado r = cn->executar(sql, QList<QVariant>(valores));
  if (r.linhas.empty()) return std::nullopt;
  return r.linhas.front();
}

// NULL and blank both come out as an empty string, so the checks that compare flags treat a NULL
// flag as "not set".
QString cmat_texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

void cmat_executa(TConexaoBanco* cn, const QString& sql, const QList<QVariant>& valores)
{
  cn->executar(sql, valores);
}

// Blank text and text that is no number both end as NULL in the column. "1.234,5" is stored as
// 1234.5.
QVariant cmat_numeroOuNulo(const QString& texto)
{
  const auto n = FNumeroDigitado(texto);
  return n ? QVariant(*n) : QVariant();
}

// The cast drops the fraction instead of rounding: "12,9" becomes 12.
QVariant cmat_inteiroOuNulo(const QString& texto)
{
  const auto n = FNumeroDigitado(texto);
  return n ? QVariant(int(*n)) : QVariant();
}

// The written columns but the key, in the order of the statements below.
QList<QVariant> cmat_valores(const TMaterialCadastro& m)
{
  // With the same unit in and out there is nothing to convert, so the factor goes out as NULL and
  // the operator as empty, whatever the record still holds in them.
  const bool unidadesIguais = m.unidadeEnt.trimmed() == m.unidadeSaida.trimmed();
  // Each value binds to the column at the same position in kColunasGravadas. Swapping two here
  // writes them to each other's columns, often without a database error. desativado is inverted on
  // the way: true is stored as ATIVO "N".
  return {m.descricao.toUpper(), m.descricao2, m.referencia, m.unidadeEnt.toUpper(), m.unidadeSaida.toUpper(),
          unidadesIguais ? QVariant() : cmat_numeroOuNulo(m.fatorConversao),
          unidadesIguais ? QString() : m.multDivide.toUpper(), m.codGrupo, m.codSubGrupo, m.codLocal,
          cmat_numeroOuNulo(m.estMinimo), cmat_inteiroOuNulo(m.diasMinimo), cmat_numeroOuNulo(m.estMaximo),
          cmat_inteiroOuNulo(m.diasMaximo), m.subsTrib, m.codFornec, m.desativado ? "N" : "S", m.empEstoque,
          m.abc.toUpper(), m.controleLote ? "S" : "N", m.codProd, m.codClasFis,
          m.pis.st ? 1 : 0, m.pis.cst, m.pis.aliquota, m.cofins.st ? 1 : 0, m.cofins.cst, m.cofins.aliquota,
          m.pisEnt.st ? 1 : 0, m.pisEnt.cst, m.pisEnt.aliquota, m.cofinsEnt.st ? 1 : 0, m.cofinsEnt.cst,
          m.cofinsEnt.aliquota};
}

// FIncluir and PAltera both build their SQL from this list. A new column needs its value added to
// cmat_valores at the same position, or the marks and the values no longer match.
const QStringList kColunasGravadas = {
  "DESCRICAO", "DESCRICAO2", "REFERENCIA", "UNIDADEENT", "UNIDADESAIDA", "FATORCONVERSAO", "MULTDIVIDE",
  "CODGRUPOMAT", "CODSUBGRUPOMAT", "CODLOCAL", "ESTMINIMO", "DIASDEMINIMO", "ESTMAXIMO", "DIASDEMAXIMO",
  "SUBSTRIB", "CODFORNEC1", "ATIVO", "EMPESTOQUE", "ABC", "CONTROLELOTE", "CODPROD", "CODCLASFIS",
  "PIS_ST", "PIS_CST", "ALIQPIS", "COFINS_ST", "COFINS_CST", "ALIQCOFINS",
  "PISENT_ST", "PISENT_CST", "ALIQPISENT", "COFINSENT_ST", "COFINSENT_CST", "ALIQCOFINSENT"};

// A transaction of the operation's own, rolled back unless confirmed.
class TTransacaoPropria {
public:
  // Joining a transaction already open would let this operation commit or roll back work that
  // belongs to the caller, so it throws before touching anything.
  explicit TTransacaoPropria(TConexaoBanco* cn) : m_cn(cn)
  {
    if (cn->emTransacao()) throw EErro(QString::fromUtf8(kMsgTransacaoEmAndamento));
    cn->iniciarTransacao();
  }
  ~TTransacaoPropria()
  {
    // Runs on early returns and on exceptions alike. A failing rollback is swallowed because an
    // exception leaving a destructor would end the program, and the error that caused the
    // unwinding matters more.
    if (!m_fim && m_cn->emTransacao()) {
      try { m_cn->cancelar(); } catch (...) {}
    }
  }
  void confirmar()
  {
    m_cn->confirmar();
    // Set only after the commit has returned. If the commit throws, m_fim stays false and the
    // destructor still tries to roll back.
    m_fim = true;
  }

private:
  TConexaoBanco* m_cn;
  bool m_fim = false;
};

QString cmat_removido(const QString& codMat)
{
  return QString::fromUtf8("O material %1 foi excluído por outro usuário.").arg(codMat);
}

} // namespace

// Counts the characters after the first point of a display mask: "#,##0.000" gives 3. Without a
// point the whole trimmed mask is counted, so "000" also gives 3, and an empty mask gives 0. The
// result is capped at 20.
int FDecimaisMascara(const QString& mascara)
{
  const QString m = mascara.trimmed();
  const int ponto = m.indexOf(QLatin1Char('.'));
  const QString resto = (ponto < 0 ? m : m.mid(ponto + 1)).trimmed();
  return int(std::min<qsizetype>(resto.size(), 20));
}

std::optional<double> FNumeroDigitado(const QString& texto)
{
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // A comma marks Brazilian notation, where points only group thousands: "1.234,56" becomes
  // 1234.56. Without a comma the point is the decimal one, so "1.234" is read as 1.234. Two commas
  // leave two points, the conversion fails and the result is empty.
  if (t.contains(QLatin1Char(','))) t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// Compares each tax situation code with its rate and returns the mismatches as warnings; an empty
// list means none was found. The exit pair (pis, cofins) and the entry pair follow different code
// ranges, and an entry marked st is skipped in both.
QStringList FAvisosPisCofins(const TMaterialCadastro& m)
{
  const QString inicio = QString::fromUtf8("O código CST informado para ");
  const QString quebra = QStringLiteral("\r\n");
  const QString zerada = QString::fromUtf8("mas está com a alíquota zerada!");
  const QString maior = QString::fromUtf8("mas está com a alíquota maior que zero!");
  QStringList avisos;
  for (const TPisCofinsMaterial* p : {&m.pis, &m.cofins}) {
    if (p->st) continue;
    // Blank or non-numeric text converts to 0, which falls among the codes not taxed. Such an
    // entry warns only when its rate is above zero.
    const int v = p->cst.trimmed().toInt();
    // Codes 1 to 5 need a rate, 6 must have none, and the others must have none either. For
    // example "01" with rate 0 warns, "06" with 1.65 warns, and "07" with 0 is accepted.
    if (v >= 1 && v <= 5 && !(p->aliquota > 0))
      avisos << inicio + p->cst + QString::fromUtf8(" é tributável, ") + quebra + zerada;
    else if (v == 6 && p->aliquota > 0)
      avisos << inicio + p->cst + QString::fromUtf8(" é tributável a alíquota zero, ") + quebra + maior;
    else if (!(v >= 1 && v <= 6) && p->aliquota > 0)
      avisos << inicio + p->cst + QString::fromUtf8(" não é tributável, ") + quebra + maior;
  }
  for (const TPisCofinsMaterial* p : {&m.pisEnt, &m.cofinsEnt}) {
    if (p->st) continue;
    const int v = p->cst.trimmed().toInt();
    // On entries, 50 to 67 are the codes that give credit and need a rate: "50" with rate 0 warns,
    // and so does "70" with 1.65.
    const bool credito = v >= 50 && v <= 67;
    if (credito && !(p->aliquota > 0))
      avisos << inicio + p->cst + QString::fromUtf8(" é suposto a gerar crédito, ") + quebra + zerada;
    else if (!credito && p->aliquota > 0)
      avisos << inicio + p->cst + QString::fromUtf8(" não é suposto a gerar crédito,") + quebra + maior;
  }
  return avisos;
}

// ---- checks

TRespostaCampo TRegrasMateriais::FChecaCodigo(const QString& digitado, bool inclusao) const
{
  if (digitado.trimmed().isEmpty()) return cmat_recusa("O código do material não pode ficar em branco!", false);
  // The lookup uses the normal form, and that form is also what goes back to the field, so the
  // code tested is the code that will be used.
  const QString codigo = TCodigoMaterial::FFormaNormal(digitado.trimmed());
  const bool existe = cmat_linha(m_cn, QStringLiteral("SELECT CODMAT FROM MATERIAIS WHERE CODMAT = ?"), {codigo}).has_value();
  // The same lookup serves both modes with opposite outcomes: a new material needs a free code,
  // while any other operation needs an existing one.
  if (inclusao && existe) return cmat_recusa("Código de material cadastrado!");
  if (!inclusao && !existe) return cmat_recusa("Código não cadastrado!");
  TRespostaCampo r = cmat_aprova(codigo);
  r.existe = existe;
  return r;
}

TRespostaCampo TRegrasMateriais::FChecaDescricao(const QString& texto)
{
  if (texto.trimmed().isEmpty()) return cmat_recusa("A descrição do material não pode ficar em branco!", false);
  return cmat_aprova(texto.toUpper());
}

TRespostaCampo TRegrasMateriais::FChecaGrupo(const QString& texto) const
{
  // The group is optional. Blank input is approved with an empty value and description, which also
  // clears an old description; the other optional lookups below work the same way.
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  const QString codigo = FZeroEsquerda(texto, 3);
  const auto l = cmat_linha(m_cn, QStringLiteral("SELECT CODGRUPOMAT, DESCRICAO FROM GRUPOMATERIAIS WHERE CODGRUPOMAT = ?"),
                            {codigo});
  if (!l) return cmat_recusa("Código do grupo não cadastrado!");
  return cmat_aprova(codigo, cmat_texto(l->at(1)));
}

// A subgroup code has meaning only within its group, so both parts enter the key and the same
// subgroup code may exist under several groups. When the group changes, the subgroup has to be
// checked again.
TRespostaCampo TRegrasMateriais::FChecaSubGrupo(const QString& codGrupo, const QString& texto) const
{
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  const QString codigo = FZeroEsquerda(texto, 3);
  const auto l = cmat_linha(m_cn,
                            QStringLiteral("SELECT CODSUBGRUPOMAT, DESCRICAO FROM SUBGRUPOMATERIAIS "
                                           "WHERE CODGRUPOMAT = ? AND CODSUBGRUPOMAT = ?"),
                            {FZeroEsquerda(codGrupo, 3), codigo});
  if (!l) return cmat_recusa("Subgrupo não cadastrado!");
  return cmat_aprova(cmat_texto(l->at(0)), cmat_texto(l->at(1)));
}

TRespostaCampo TRegrasMateriais::FChecaProduto(const QString& texto) const
{
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  const QString codigo = FZeroEsquerda(texto, 6);
  const auto l = cmat_linha(m_cn,
                            QStringLiteral("SELECT CODPROD, DESCRICAO, ATIVO, PRODBLOQUEADO FROM PRODUTO WHERE CODPROD = ?"),
                            {codigo});
  if (!l) return cmat_recusa("Código do produto não cadastrado!");
  // Codes that begin with "P" are accepted even when deactivated, but the block test below still
  // applies to them. A NULL in either flag refuses nothing.
  if (cmat_texto(l->at(2)) == QLatin1String("N") && !codigo.startsWith(QLatin1Char('P')))
    return cmat_recusa("Produto desativado!");
  if (cmat_texto(l->at(3)) == QLatin1String("S")) return cmat_recusa("Produto bloqueado para movimentação!");
  return cmat_aprova(codigo, cmat_texto(l->at(1)));
}

TRespostaCampo TRegrasMateriais::FChecaClassificacao(const QString& texto) const
{
  QString codigo = texto.trimmed().toUpper();
  if (codigo.isEmpty()) return cmat_aprova({});
  // Only all-digit codes are brought to four positions. A code with letters is looked up as typed,
  // in upper case.
  if (FEhInteiro(codigo)) codigo = FZeroEsquerda(codigo, 4);
  const auto l = cmat_linha(m_cn, QStringLiteral("SELECT CODCLASFIS, CODNBM FROM CLASFISC WHERE CODCLASFIS = ?"), {codigo});
  if (!l) return cmat_recusa("Classificação fiscal não cadastrada!");
  return cmat_aprova(codigo, cmat_texto(l->at(1)));
}

TRespostaCampo TRegrasMateriais::FChecaAbc(const QString& texto)
{
  const QString t = texto.trimmed().toUpper();
  if (t.isEmpty() || t == QLatin1String("A") || t == QLatin1String("B") || t == QLatin1String("C")) return cmat_aprova(t);
  return cmat_recusa("Atenção!!! Não é possivel informar valores diferentes de A,B ou C.");
}

TRespostaCampo TRegrasMateriais::FChecaUnidade(const QString& texto, bool entrada)
{
  if (texto.trimmed().isEmpty())
    return cmat_recusa(entrada ? "Unidade de entrada não pode ficar em branco!" : "Unidade de saída não pode ficar em branco!",
                       false);
  return cmat_aprova(texto.toUpper());
}

TRespostaCampo TRegrasMateriais::FChecaFator(double fator, int decimais)
{
  // The factor is tested after rounding to the decimals in use, so 0.004 with 2 decimals counts as
  // zero and is refused. The approval carries an empty valor, so it must not be copied over the
  // factor.
  if (FArredonda(fator, decimais) == 0) return cmat_recusa("Fator de Conversão não pode ficar em branco!");
  return cmat_aprova({});
}

TRespostaCampo TRegrasMateriais::FChecaMultDiv(const QString& unidEnt, const QString& unidSai, const QString& multDiv)
{
  // The multiply or divide choice matters only when the units differ. "kg" and "KG" count as the
  // same unit here, so a blank choice passes for them.
  if (unidEnt.trimmed().toUpper() == unidSai.trimmed().toUpper() || !multDiv.trimmed().isEmpty())
    return cmat_aprova(multDiv.trimmed().toUpper());
  return cmat_recusa("Campo multiplica/divide  não pode ficar em branco!", false);
}

TRespostaCampo TRegrasMateriais::FChecaLocal(const QString& texto) const
{
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  // Unlike the other codes, this one is searched exactly as typed, with no zeros added; the stored
  // code is what goes back to the field.
  const auto l = cmat_linha(m_cn, QStringLiteral("SELECT CODLOCAL, DESCRICAO FROM LOCALMAT WHERE CODLOCAL = ?"), {texto});
  if (!l) return cmat_recusa("Código do local não cadastrado!");
  return cmat_aprova(cmat_texto(l->at(0)), cmat_texto(l->at(1)));
}

TRespostaCampo TRegrasMateriais::FChecaEmpresa(const QString& texto) const
{
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  const QString codigo = FZeroEsquerda(texto, 2);
  const auto l = cmat_linha(m_cn, QStringLiteral("SELECT CODEMPRESA, NOMEEMPRESA FROM FILIAIS WHERE CODEMPRESA = ?"), {codigo});
  if (!l) return cmat_recusa("Empresa não cadastrada!");
  return cmat_aprova(codigo, cmat_texto(l->at(1)));
}

TRespostaCampo TRegrasMateriais::FChecaFornecedor(const QString& texto) const
{
  if (texto.trimmed().isEmpty()) return cmat_aprova({});
  const QString codigo = FZeroEsquerda(texto, 6);
  // An empty optional means the supplier does not exist. A supplier with a NULL name still passes,
  // with an empty description.
  const auto nome = FNomeFornecedor(m_cn, codigo);
  if (!nome) return cmat_recusa("Código do fornecedor não cadastrado!");
  return cmat_aprova(codigo, *nome);
}

// ---- reading

std::optional<TMaterialExibido> FLeMaterial(TConexaoBanco* cn, const QString& codMat, const QString& codEmpresa)
{
  // Gives nothing when the material does not exist. The fields come from MATERIAIS, while stock
  // and cost belong to the branch in codEmpresa.
  TConsulta q(cn);
  q.setSQL(QStringLiteral("SELECT * FROM MATERIAIS WHERE CODMAT = :PCODMAT"));
  q.ParamByName(QStringLiteral("PCODMAT")).setAsString(codMat);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  auto s = [&q](const char* c) { return q.FieldByName(QString::fromLatin1(c)).AsString().trimmed(); };
  // Writes the number with a decimal comma and no thousands points, so FNumeroDigitado reads the
  // same value back on saving: 1234.5 becomes "1234,5". NULL stays an empty text rather than
  // turning into 0.
  auto numTexto = [&q](const char* c) {
    const TCampo& f = q.FieldByName(QString::fromLatin1(c));
    return f.IsNull() ? QString() : QString::number(f.AsFloat(), 'f', -1).replace(QLatin1Char('.'), QLatin1Char(','));
  };
  auto pc = [&](const char* st, const char* cst, const char* aliq) {
    TPisCofinsMaterial p;
    p.st = q.FieldByName(QString::fromLatin1(st)).AsInteger() == 1;
    p.cst = s(cst);
    p.aliquota = q.FieldByName(QString::fromLatin1(aliq)).AsFloat();
    return p;
  };
  TMaterialExibido e;
  TMaterialCadastro& m = e.material;
  m.codMat = s("CODMAT");
  m.referencia = s("REFERENCIA");
  m.descricao = s("DESCRICAO");
  m.descricao2 = s("DESCRICAO2");
  m.codGrupo = s("CODGRUPOMAT");
  m.codSubGrupo = s("CODSUBGRUPOMAT");
  m.unidadeEnt = s("UNIDADEENT");
  m.unidadeSaida = s("UNIDADESAIDA");
  m.fatorConversao = numTexto("FATORCONVERSAO");
  m.multDivide = s("MULTDIVIDE");
  m.codLocal = s("CODLOCAL");
  m.estMinimo = numTexto("ESTMINIMO");
  m.diasMinimo = s("DIASDEMINIMO");
  m.estMaximo = numTexto("ESTMAXIMO");
  m.diasMaximo = s("DIASDEMAXIMO");
  m.subsTrib = s("SUBSTRIB");
  m.codFornec = s("CODFORNEC1");
  m.empEstoque = s("EMPESTOQUE");
  m.codProd = s("CODPROD");
  m.codClasFis = s("CODCLASFIS");
  m.abc = s("ABC");
  m.controleLote = s("CONTROLELOTE") == QLatin1String("S");
  // Only an explicit "N" means deactivated. A NULL here reads as active, and the next save writes
  // "S" in its place.
  m.desativado = s("ATIVO") == QLatin1String("N");
  m.pis = pc("PIS_ST", "PIS_CST", "ALIQPIS");
  m.cofins = pc("COFINS_ST", "COFINS_CST", "ALIQCOFINS");
  m.pisEnt = pc("PISENT_ST", "PISENT_CST", "ALIQPISENT");
  m.cofinsEnt = pc("COFINSENT_ST", "COFINSENT_CST", "ALIQCOFINSENT");
  e.fatorConversaoNumero = m.fatorConversao;
  // A material without a row for this branch keeps the default stock and cost of TMaterialExibido.
  // The row is created by the first save made from the branch.
  if (const auto c = cmat_linha(cn, QStringLiteral("SELECT ESTOQUE, PRECOCUSTO FROM COMPMATERIAL WHERE CODMAT = ? AND CODEMPRESA = ?"),
                                {codMat, codEmpresa})) {
    e.estoque = c->at(0).toDouble();
    e.precoCusto = c->at(1).toDouble();
  }
  return e;
}

// ---- saves

void TGravacaoMateriais::PGravaCusto(const QString& codMat, double precoCusto) const
{
  // Tries the update first and inserts only when no row was touched, which covers a material not
  // yet used by this branch. The cost of other branches is left alone. There is no transaction
  // here: it runs inside that of FIncluir or PAltera.
  const auto r = m_cn->executar(QStringLiteral("UPDATE COMPMATERIAL SET PRECOCUSTO = ? WHERE CODMAT = ? AND CODEMPRESA = ?"),
                                {precoCusto, codMat, m_empresa});
  if (r.linhasAfetadas == 0)
    cmat_executa(m_cn, QStringLiteral("INSERT INTO COMPMATERIAL (CODMAT, CODEMPRESA, PRECOCUSTO) VALUES (?, ?, ?)"),
                 {codMat, m_empresa, precoCusto});
}

// Keeps at most one principal ("S") row for the material and, like PGravaCusto, relies on the
// caller's transaction. Example of a change from supplier 10 to 20, where 20 already has an "N"
// row: 10 is turned to "N", then the row of 20 becomes "S".
void TGravacaoMateriais::PGravaFornecedorPrincipal(const QString& codMat, const QString& codFornec, bool inclusao) const
{
  // Rows may already exist under a newly drawn code. Those that would clash with the new principal
  // row are removed first; "N" rows of other suppliers stay.
  if (inclusao) {
    cmat_executa(m_cn,
                 QStringLiteral("DELETE FROM RELMATERIAISFORNEC WHERE CODMAT = ? AND (CODFORNEC = ? OR PRINCIPAL = 'S')"),
                 {codMat, codFornec});
    if (!codFornec.isEmpty())
      cmat_executa(m_cn, QStringLiteral("INSERT INTO RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) VALUES (?, ?, 'S')"),
                   {codMat, codFornec});
    return;
  }
  // Clearing the supplier removes only the principal row; the other suppliers of the material
  // remain.
  if (codFornec.isEmpty()) {
    cmat_executa(m_cn, QStringLiteral("DELETE FROM RELMATERIAISFORNEC WHERE CODMAT = ? AND PRINCIPAL = 'S'"), {codMat});
    return;
  }
  // The supplier's own "N" row would clash with its new "S" row: it becomes
  // the principal one, and a former principal row of another supplier an
  // other-supplier row (dropped when that supplier already has one).
  cmat_executa(m_cn,
               QStringLiteral("DELETE FROM RELMATERIAISFORNEC R WHERE R.CODMAT = ? AND R.PRINCIPAL = 'S' AND R.CODFORNEC <> ? "
                              "AND EXISTS (SELECT 1 FROM RELMATERIAISFORNEC O WHERE O.CODMAT = R.CODMAT "
                              "AND O.CODFORNEC = R.CODFORNEC AND O.PRINCIPAL = 'N')"),
               {codMat, codFornec});
  // This has to follow the deletion above. Done first, it would give a supplier that already has
  // an "N" row a second one.
  cmat_executa(m_cn,
               QStringLiteral("UPDATE RELMATERIAISFORNEC SET PRINCIPAL = 'N' WHERE CODMAT = ? AND PRINCIPAL = 'S' AND CODFORNEC <> ?"),
               {codMat, codFornec});
  const bool temS = cmat_linha(m_cn,
                               QStringLiteral("SELECT 1 FROM RELMATERIAISFORNEC WHERE CODMAT = ? AND CODFORNEC = ? AND PRINCIPAL = 'S'"),
                               {codMat, codFornec})
                      .has_value();
  // The supplier is already principal, so only a leftover "N" row of the same supplier has to go.
  if (temS) {
    cmat_executa(m_cn, QStringLiteral("DELETE FROM RELMATERIAISFORNEC WHERE CODMAT = ? AND CODFORNEC = ? AND PRINCIPAL = 'N'"),
                 {codMat, codFornec});
    return;
  }
  // Promoting the existing row keeps its CODMATFORNEC, the supplier's own code for the material,
  // which a delete and insert would lose. The insert is for a supplier with no row yet.
  const auto r = m_cn->executar(
    QStringLiteral("UPDATE RELMATERIAISFORNEC SET PRINCIPAL = 'S' WHERE CODMAT = ? AND CODFORNEC = ?"), {codMat, codFornec});
  if (r.linhasAfetadas == 0)
    cmat_executa(m_cn, QStringLiteral("INSERT INTO RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL) VALUES (?, ?, 'S')"),
                 {codMat, codFornec});
}

QString TGravacaoMateriais::FIncluir(const TMaterialCadastro& m, double precoCusto, int tentativas) const
{
  // Names and marks grow together, with the key first, so the values are the new code followed by
  // cmat_valores. The fixed columns are added as literals and take no mark.
  QString colunas = QStringLiteral("CODMAT");
  QString marcas = QStringLiteral("?");
  for (const QString& c : kColunasGravadas) {
    colunas += QStringLiteral(", ") + c;
    marcas += QStringLiteral(", ?");
  }
  // The columns the window has no input for: empty and 0.
  // The further suppliers and the last entries belong to the purchase
  // entries: a new material has none.
  const QString sql = QStringLiteral("INSERT INTO MATERIAIS (%1, CODMATCONTROLAEST, EMBALAGEM, TIPOMATERIAL, FRETEKG, PRECODOLAR, "
                                     "CODFORNEC2, CODFORNEC3, PR_ULT_ENT1, QUANT_ULT_ENT1, FORNEC_ULT_ENT1, DATA_ULT_ENT1, "
                                     "PR_ULT_ENT2, QUANT_ULT_ENT2, FORNEC_ULT_ENT2, DATA_ULT_ENT2, PR_ULT_ENT3, QUANT_ULT_ENT3, "
                                     "FORNEC_ULT_ENT3, DATA_ULT_ENT3) "
                                     "VALUES (%2, '', '', '', 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                                     "NULL, NULL, NULL, NULL)")
                        .arg(colunas, marcas);
  // The loop has no end condition: it leaves by the return or by the rethrow. With tentativas = 3,
  // a third clash in a row reaches the caller, and any other database error does so at once.
  for (int tentativa = 1;; ++tentativa) {
    // Declared inside the loop so that a failed attempt is rolled back before the next one begins.
    // Outside it, the retry would go on in the transaction that has just failed.
    TTransacaoPropria t(m_cn);
    try {
      // The code is drawn inside the transaction, so a failed attempt also undoes what the draw
      // wrote. Callers must go on with the returned code, not with m.codMat.
      const QString codigo = TCodigoMaterial::FNovoCodigo(m_cn, m_empresa, m.codMat);
      QList<QVariant> valores{codigo};
      valores += cmat_valores(m);
      cmat_executa(m_cn, sql, valores);
      PGravaFornecedorPrincipal(codigo, m.codFornec, true);
      PGravaCusto(codigo, precoCusto);
      // The commit is inside the try block, so a clash reported only at that moment is retried as
      // well.
      t.confirmar();
      return codigo;
    } catch (const EBancoDados& e) {
      // Another workstation took the code (or the branch counter) since it
      // was read: the whole inclusion runs again and draws the next one.
      if (!cmat_concorrencia(e) || tentativa >= tentativas) throw;
    }
  }
}

void TGravacaoMateriais::PAltera(const TMaterialCadastro& m, double precoCusto) const
{
  QString atribuicoes;
  for (const QString& c : kColunasGravadas) atribuicoes += (atribuicoes.isEmpty() ? QString() : QStringLiteral(", ")) + c + " = ?";
  TTransacaoPropria t(m_cn);
  QList<QVariant> valores = cmat_valores(m);
  // The key goes last because the mark of the WHERE clause comes after all the assignments.
  valores << m.codMat;
  const auto r = m_cn->executar(QStringLiteral("UPDATE MATERIAIS SET %1 WHERE CODMAT = ?").arg(atribuicoes), valores);
  // No row touched means the material was deleted after it was loaded. The throw comes before the
  // cost and supplier rows are written, so none are created for a missing material.
  if (r.linhasAfetadas == 0) throw EErro(cmat_removido(m.codMat));
  PGravaCusto(m.codMat, precoCusto);
  PGravaFornecedorPrincipal(m.codMat, m.codFornec, false);
  t.confirmar();
}

// Looks at the movements of every registered branch, not just the current one, because the
// material is shared by all of them. Only grade "000" is considered. Requisitions are searched
// when no movement is found, and one row in either table is enough.
bool TGravacaoMateriais::FTemMovimentos(const QString& codMat) const
{
  if (cmat_linha(m_cn,
                 QStringLiteral("SELECT FIRST 1 M.CODEMPRESA FROM MVGERALMAT M WHERE M.CODMAT = ? AND M.CODGRADE = '000' "
                                "AND M.CODEMPRESA IN (SELECT F.CODEMPRESA FROM FILIAIS F)"),
                 {codMat}))
    return true;
  return cmat_linha(m_cn, QStringLiteral("SELECT FIRST 1 REQUISICAO FROM REQUISI WHERE CODMAT = ?"), {codMat}).has_value();
}

TResultadoExclusaoMaterial TGravacaoMateriais::FExclui(const QString& codMat) const
{
  TTransacaoPropria t(m_cn);
  // The row is locked first: a movement or an alteration of another
  // workstation waits for this deletion, or this one for it.
  if (!cmat_linha(m_cn, QStringLiteral("SELECT CODMAT FROM MATERIAIS WHERE CODMAT = ? WITH LOCK"), {codMat}))
    throw EErro(cmat_removido(codMat));
  // Returning here without confirming makes the destructor roll back, which releases the row lock
  // and leaves the material as it was. The test must come after the lock, or a movement could be
  // added between the two.
  if (FTemMovimentos(codMat)) return TResultadoExclusaoMaterial::ComMovimentos;
  // The supplier links and the figures of all branches go with the material; left behind, they
  // would attach to a later material with the same code.
  cmat_executa(m_cn, QStringLiteral("DELETE FROM RELMATERIAISFORNEC WHERE CODMAT = ?"), {codMat});
  cmat_executa(m_cn, QStringLiteral("DELETE FROM COMPMATERIAL WHERE CODMAT = ?"), {codMat});
  cmat_executa(m_cn, QStringLiteral("DELETE FROM MATERIAIS WHERE CODMAT = ?"), {codMat});
  t.confirmar();
  return TResultadoExclusaoMaterial::Excluido;
}

// Changes nothing but the flag, so history, suppliers and cost stay. It does not look at movements
// and therefore also works for a material that FExclui answered with ComMovimentos.
void TGravacaoMateriais::PDesativa(const QString& codMat) const
{
  TTransacaoPropria t(m_cn);
  const auto r = m_cn->executar(QStringLiteral("UPDATE MATERIAIS SET ATIVO = 'N' WHERE CODMAT = ?"), {codMat});
  if (r.linhasAfetadas == 0) throw EErro(cmat_removido(codMat));
  t.confirmar();
}

// ---- other suppliers

namespace {
// Goes with the text below into the EBancoDados thrown by PGravaFornecedoresMaterial, so a handler
// that tests codigoGds() can recognise the refusal.
constexpr long kGdsReferenciaMat = 335544466;

QString cmat_semFornecedor(const QString& codFornec)
{
  return QStringLiteral("violation of FOREIGN KEY constraint \"FK_RELMATERIAISFORNEC2\" on table \"RELMATERIAISFORNEC\"\n"
                        "Foreign key reference target does not exist\n"
                        "Problematic key value is (\"CODFORNEC\" = '%1')")
    .arg(codFornec);
}
} // namespace

// Lists every supplier of the material, the principal one included but not marked;
// FFornecedorPrincipal tells which it is. The inner join leaves out links whose supplier is no
// longer registered. No order is requested, so callers cannot rely on one.
QList<TFornecedorMaterial> FFornecedoresMaterial(TConexaoBanco* cn, const QString& codMat)
{
  QList<TFornecedorMaterial> lista;
  const fb::Resultado r =
    cn->executar(QStringLiteral("SELECT RMF.CODFORNEC, FORNECE.NOME, RMF.CODMATFORNEC FROM RELMATERIAISFORNEC RMF "
                                "INNER JOIN FORNECE ON (RMF.CODFORNEC = FORNECE.CODFORNEC) WHERE RMF.CODMAT = ?"),
                 {codMat});
  for (const QList<QVariant>& v : r.linhas)
    lista << TFornecedorMaterial{cmat_texto(v.at(0)), cmat_texto(v.at(1)), cmat_texto(v.at(2))};
  return lista;
}

std::optional<TFornecedorMaterial> FFornecedorPrincipal(TConexaoBanco* cn, const QString& codMat)
{
  const auto l = cmat_linha(cn,
                            QStringLiteral("SELECT RMF.CODFORNEC, F.NOME FROM RELMATERIAISFORNEC RMF INNER JOIN FORNECE F "
                                           "ON (RMF.CODFORNEC = F.CODFORNEC) WHERE RMF.PRINCIPAL = 'S' AND RMF.CODMAT = ?"),
                            {codMat});
  if (!l) return std::nullopt;
  // The supplier's own code for the material is not read here and stays empty.
  return TFornecedorMaterial{cmat_texto(l->at(0)), cmat_texto(l->at(1)), {}};
}

// Tells a missing supplier (no value) from one whose name is NULL (an empty text).
// PGravaFornecedoresMaterial uses it purely as an existence test.
std::optional<QString> FNomeFornecedor(TConexaoBanco* cn, const QString& codFornec)
{
  const auto l = cmat_linha(cn, QStringLiteral("SELECT CODFORNEC, NOME FROM FORNECE WHERE CODFORNEC = ?"), {codFornec});
  if (!l) return std::nullopt;
  return cmat_texto(l->at(1));
}

void PGravaFornecedoresMaterial(TConexaoBanco* cn, const QString& codMat, const QString& principal,
                                const QList<TFornecedorMaterial>& linhas)
{
  TTransacaoPropria t(cn);
  // The list replaces all the links, so an empty one leaves the material without suppliers. Links
  // not passed back are lost, so the caller must hand over the complete list. CODFORNEC1 of
  // MATERIAIS is not written here.
  cmat_executa(cn, QStringLiteral("DELETE FROM RELMATERIAISFORNEC WHERE CODMAT = ?"), {codMat});
  for (const TFornecedorMaterial& l : linhas) {
    // Rows without a supplier code, such as an unfilled grid line, are skipped without an error.
    if (l.codFornec.trimmed().isEmpty()) continue;
    // The reference of the table to FORNECE: this program's databases carry
    // no FOREIGN KEY constraint, so the row is refused here, inside the
    // transaction, with the error the reference gives.
    if (!FNomeFornecedor(cn, l.codFornec)) throw EBancoDados(cmat_semFornecedor(l.codFornec), kGdsReferenciaMat);
    // The row is principal only when its code equals principal character for character. If no line
    // matches, no "S" row is written and FFornecedorPrincipal then finds none.
    cmat_executa(cn,
                 QStringLiteral("INSERT INTO RELMATERIAISFORNEC (CODMAT, CODFORNEC, PRINCIPAL, CODMATFORNEC) VALUES (?, ?, ?, ?)"),
                 {codMat, l.codFornec, l.codFornec == principal ? "S" : "N", l.codMatFornec});
  }
  // Until this point the old links can still be restored: one unknown supplier in the list throws,
  // and the rollback brings all of them back.
  t.confirmar();
}

} // namespace materiais
