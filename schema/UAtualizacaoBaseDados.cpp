#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UCatalogoBanco.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UDicionarioDados.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSysInfo>

namespace {
// Tables that the database lacks are created in batches of at most this many.
constexpr int kTabelasPorLote = 100;

QString& recurso()
{
  static QString r = QStringLiteral(":/XMLMETADATA");
  return r;
}

// The primary key's own name, "PK_" and the table's. The engine keeps
// names of up to 31 characters: a longer one is cut after the last whole
// part ("_") that fits, or at 31 when no part does.
QString nomePadraoPK(const QString& tabela)
{
  constexpr int kMaximo = 31;
  const QString nome = (QStringLiteral("PK_") + tabela).toUpper();
  if (nome.size() <= kMaximo) return nome;
  const int corte = nome.lastIndexOf(QLatin1Char('_'), kMaximo);
  return corte > 3 ? nome.left(corte) : nome.left(kMaximo);
}

} // namespace

TAtualizacaoBaseDados::TAtualizacaoBaseDados(TConexaoBanco* conexao, TAoProgresso aoProgresso, TAoErro aoErro,
                                             bool integracaoOffline)
  : TUtilsAtualizaBD(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline)
{
  PRegistraPassosNovos(m_passos);
}

QString TAtualizacaoBaseDados::recursoDicionario() { return recurso(); }
void TAtualizacaoBaseDados::setRecursoDicionario(const QString& caminho) { recurso() = caminho; }

dicionario::TXMLDicionarioDeDadosType TAtualizacaoBaseDados::FDicionarioLido(quint64* geracao)
{
  static QMutex trava;
  static QString origemLida;
  static QByteArray textoLido;
  static dicionario::TXMLDicionarioDeDadosType documento;
  static quint64 leituras = 0;
  QMutexLocker guarda(&trava);
  const QString origem = recurso();
  // The program's own dictionary is a resource that never changes while it
  // runs; a file is read again and parsed again only when its text changed.
  const bool recursoInterno = origem.startsWith(QLatin1Char(':'));
  if (!(leituras > 0 && origem == origemLida && recursoInterno)) {
    QFile f(origem);
    if (!f.open(QIODevice::ReadOnly))
      throw EErro("O dicionário de dados (" + origem + ") não pôde ser lido: " + f.errorString());
    const QByteArray texto = f.readAll();
    if (leituras == 0 || origem != origemLida || texto != textoLido) {
      documento = CarregaDicionarioDeDadosTexto(texto);
      origemLida = origem;
      textoLido = texto;
      ++leituras;
    }
  }
  if (geracao) *geracao = leituras;
  return documento;
}

void TAtualizacaoBaseDados::PAtualizaBase(TConexaoBanco* conexao, bool integracaoOffline, TAoProgresso aoProgresso,
                                          TAoErro aoErro, const QString& nomeEmpresa)
{
  TAtualizacaoBaseDados motor(conexao, std::move(aoProgresso), std::move(aoErro), integracaoOffline);
  motor.setNomeEmpresa(nomeEmpresa);
  motor.PExecutaAtualizacao();
}

bool TAtualizacaoBaseDados::FNoFormatoDoDicionario(TConexaoBanco* conexao, const QSet<QString>& alemDe)
{
  // The dictionary's "TABLE.COLUMN" names, read once per dictionary: the
  // program's own is a resource that never changes while it runs.
  static QMutex trava;
  static QHash<QString, QSet<QString>> lidos;
  QSet<QString> esperadas;
  {
    QMutexLocker guarda(&trava);
    const auto lido = lidos.constFind(recurso());
    if (lido != lidos.cend() && recurso().startsWith(QLatin1Char(':'))) {
      esperadas = lido.value();
    } else {
      const dicionario::TXMLDicionarioDeDadosType dic = FDicionarioLido();
      for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
        const QString tabela = t.Nome().trimmed().toUpper();
        const dicionario::TXMLCamposType campos = t.Campos();
        for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo())
          esperadas.insert(tabela + '.' + c.Nome().trimmed().toUpper());
      }
      lidos.insert(recurso(), esperadas);
    }
  }
  QSet<QString> existentes;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                          "FROM RDB$RELATION_FIELDS RF JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                          "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) existentes.insert(q.Fields(0).AsString());
  for (const QString& c : esperadas)
    if (!existentes.contains(c) && !alemDe.contains(c.section(QLatin1Char('.'), 0, 0))) return false;
  return true;
}

dicionario::TXMLDicionarioDeDadosType TAtualizacaoBaseDados::FDicionarioSeHouver(quint64& geracao)
{
  geracao = 0;
  try {
    if (QFile::exists(recurso())) return FDicionarioLido(&geracao);
  } catch (const EErro&) {
    geracao = 0;
  }
  return {};
}

QString TAtualizacaoBaseDados::FCamposUniqueNoDicionario(const QString& tabela)
{
  if (!QFile::exists(recurso())) return {};
  const dicionario::TXMLDicionarioDeDadosType dic = FDicionarioLido();
  for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
    if (t.Nome().trimmed().compare(tabela.trimmed(), Qt::CaseInsensitive) != 0) continue;
    const dicionario::TXMLUNQSType unqs = t.UNQS();
    return unqs.Count() > 0 ? unqs[0].Campos() : QString();
  }
  return {};
}

// ---- Lock rows ----

void TAtualizacaoBaseDados::PMarcaAtualizando(bool fim)
{
  if (fim) PLiberaTravaAtualizacao();
  else PTomaTravaAtualizacao();
}

// ---- Domains ----

void TAtualizacaoBaseDados::PCriaDominios()
{
  static const char* const kDominios[][2] = {{"VARCHAR13", "VARCHAR(13)"},
                                             {"VARCHAR256", "VARCHAR(256)"},
                                             {"VARCHAR1600", "VARCHAR(1600)"},
                                             {"VARCHAR300", "VARCHAR(300)"},
                                             {"WIN1252", "VARCHAR(500) CHARACTER SET WIN1252"}};
  try {
    for (const auto& d : kDominios) fbAtualizaEstruturaDominio(QString::fromLatin1(d[0]), QString::fromLatin1(d[1]));
  } catch (const EErro& e) {
    PReportaErro(QStringLiteral("Estrutura Dominios"), "Exceção: " + e.mensagem());
  }
}

// ---- Dictionary repair ----

void TAtualizacaoBaseDados::PExtraiDicionario()
{
  QFile origem(recurso());
  if (!origem.open(QIODevice::ReadOnly))
    throw EErro("O dicionário de dados (" + recurso() + ") não pôde ser lido: " + origem.errorString());
  const QByteArray bytes = origem.readAll();

  const QString destino = QString::fromLatin1(kArquivoDicionario);
  if (QFile::exists(destino)) {
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    if (!QFile::remove(destino)) throw EErro("O arquivo " + destino + " não pôde ser substituído.");
  }
  QFile saida(destino);
  if (!saida.open(QIODevice::WriteOnly) || saida.write(bytes) != bytes.size())
    throw EErro("O arquivo " + destino + " não pôde ser gravado: " + saida.errorString());
}

// A table that the database lacks is created with all the columns of the
// dictionary at once (those whose domain exists; the others are reported by
// the column pass that follows). Firebird keeps at most 255 formats of a
// table, and every column added by ALTER TABLE makes one: a wide table built
// one column at a time would stop short of its last columns.
void TAtualizacaoBaseDados::criaTabela(const dicionario::TXMLTabelaType& tabela)
{
  const QString nome = tabela.Nome();
  QStringList definicoes, vistas;
  QList<TCatalogoBanco::TDefinicaoCampo> criados;
  QHash<QString, bool> dominios;
  const dicionario::TXMLCamposType campos = tabela.Campos();
  for (auto c = campos.Primeiro(); c.existe(); c = c.Proximo()) {
    const QString chave = c.Nome().trimmed().toUpper();
    if (vistas.contains(chave)) continue;
    const QString dominio = c.Dominio();
    auto d = dominios.find(dominio.toUpper());
    if (d == dominios.end()) d = dominios.insert(dominio.toUpper(), FVerificaExiste(dominio, {}, tvDominio));
    if (!d.value()) continue;
    vistas << chave;
    QString def = c.Nome() + " " + dominio;
    if (!c.Valor_Defaut().trimmed().isEmpty()) def += " DEFAULT " + QuotedStr(c.Valor_Defaut());
    if (c.Obrigatorio() == QLatin1String("S")) def += QStringLiteral(" NOT NULL");
    definicoes << def;
    criados.append({c.Nome(), dominio, c.Obrigatorio() == QLatin1String("S")});
  }
  if (definicoes.isEmpty()) return;
  PInformaProgresso("Campo: " + definicoes.first().section(' ', 0, 0) + " Tabela: " + nome, 1);
  try {
    executaProprio("CREATE TABLE " + nome + " (" + definicoes.join(QStringLiteral(", ")) + ")");
  } catch (const EErro& e) {
    PReportaErro("fbAtualizaEstruturaTabela TAB:" + nome + " CAMP:" + definicoes.first().section(' ', 0, 0),
                 e.mensagem());
    throw;
  }
  if (TCatalogoBanco* c = catalogo()) c->tabelaCriada(nome, criados);
  registraTabelaCriada(nome);
}

// The repair of one table of the dictionary.
void TAtualizacaoBaseDados::validaTabela(const dicionario::TXMLTabelaType& tabela)
{
  using namespace dicionario;
  const QString nome = tabela.Nome();

  const QString chave = FListaChave(tabela);
  const QString nomeChave = chave.isEmpty() ? QString() : FNomeChavePrimaria(nome);
  const QString unique = FListaUnique(tabela);
  const QString nomeUnique = unique.isEmpty() ? QString() : FNomeUnique(nome);

  PInformaProgresso("Validando Estrutura: " + nome, 0);
  if (!FVerificaExiste({}, nome, tvTabela)) criaTabela(tabela);
  // The table's description first, as the repair of its first column would.
  if (FVerificaExiste({}, nome, tvTabela)) VerificaDescricaoTabela(nome, tabela.Descricao());

  for (TXMLCampoType campo = tabela.Campos().Primeiro(); campo.existe(); campo = campo.Proximo()) {
    const QString c = campo.Nome();
    const bool obrigatorio = campo.Obrigatorio() == QLatin1String("S");
    // Columns of an existing key or unique constraint keep their definition.
    // The name is looked for inside the comma-joined list as it is written,
    // so a column whose name is part of a key column's (EMPRESA in
    // CODEMPRESA) is kept as well.
    const bool naChave = (!nomeChave.isEmpty() && chave.contains(c)) || (!nomeUnique.isEmpty() && unique.contains(c));
    const bool protegido = naChave && FVerificaExiste(c, nome, tvCampo);
    if (protegido)
      VerificaDescricaoCampo(c, nome, campo.Descricao());
    else if (!FCampoEmDia(nome, c, campo.Dominio(), obrigatorio, campo.Descricao()))
      fbAtualizaCampo(nome, c, campo.Dominio(), obrigatorio ? QStringLiteral("NOT NULL") : QString(),
                      campo.Valor_Defaut(), tabela.Descricao(), campo.Descricao());
  }

  if (!chave.isEmpty()) {
    QString nomePK = nomeChave;
    if (nomePK.isEmpty()) nomePK = tabela.PK().Nome().trimmed().toUpper();
    if (nomePK.isEmpty() || nomePK.compare("PK_" + nome, Qt::CaseInsensitive) == 0) nomePK = nomePadraoPK(nome);
    fbAtualizaEstruturaConstraint("PK", nomePK, chave, nome, {}, {}, true);
  }

  const TXMLUNQSType unqs = tabela.UNQS();
  for (int j = 0; j < unqs.Count(); ++j) {
    QString nomeUnq = nomeUnique;
    if (nomeUnq.isEmpty() || nomeUnq.compare("UNQ_" + nome, Qt::CaseInsensitive) == 0)
      nomeUnq = ("UNQ_" + nome).toUpper();
    fbAtualizaEstruturaConstraint("UNQ", nomeUnq, unqs[j].Campos(), nome, {}, {}, true);
  }

  const TXMLFKSType fks = tabela.FKS();
  for (int j = 0; j < fks.Count(); ++j)
    fbAtualizaEstruturaConstraint("FK", fks[j].Nome(), fks[j].Campos(), nome, fks[j].FKCampos(), fks[j].Tabela(), true);

  const TXMLIndicesType indices = tabela.Indices();
  for (int j = 0; j < indices.Count(); ++j)
    fbAtualizaEstruturaIndex(indices[j].Nome(), nome, indices[j].Campos(),
                             indices[j].Unico() == QLatin1String("S"), false);
}

void TAtualizacaoBaseDados::PValidaEstrutura()
{
  using namespace dicionario;
  const QString arquivo = QString::fromLatin1(kArquivoDicionario);
  // The catalogue is read once for the pass, unless the run holds it.
  const bool catalogoDaPassagem = !catalogoRetido();
  if (catalogoDaPassagem) PRetemCatalogo();
  try {
    PExtraiDicionario();
    if (QFile::exists(arquivo)) {
      // The file just written holds the dictionary's own text: its parsed
      // reading serves.
      const TXMLDicionarioDeDadosType dic = FDicionarioLido();
      QList<TXMLTabelaType> tabelas;
      for (TXMLTabelaType t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) tabelas << t;

      for (qsizetype i = 0; i < tabelas.size();) {
        // Consecutive tables that the database lacks are created in one DDL
        // batch: their DDL cannot meet existing rows, and their work is
        // committed once instead of statement by statement.
        QSet<QString> novas;
        qsizetype fim = i;
        while (fim < tabelas.size() && fim - i < kTabelasPorLote) {
          const QString nome = tabelas[fim].Nome();
          if (novas.contains(nome.trimmed().toUpper()) || FVerificaExiste({}, nome, tvTabela)) break;
          novas.insert(nome.trimmed().toUpper());
          ++fim;
        }
        if (fim == i) {
          validaTabela(tabelas[i++]);
          continue;
        }
        PExecutaEmLote([&] {
          for (qsizetype k = i; k < fim; ++k) validaTabela(tabelas[k]);
        });
        i = fim;
      }
    }
  } catch (const EErro& e) {
    PReportaErro(QStringLiteral("Validação Estrutura"), "Falha na validação: " + e.mensagem());
  }
  if (catalogoDaPassagem) PLiberaCatalogo();
  if (QFile::exists(arquivo)) {
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile::remove(arquivo);
  }
}

// ---- The run ----

void TAtualizacaoBaseDados::executaMomento(TMomentoPasso momento)
{
  for (const auto* passo : m_passos.entradasDoMomento(momento)) {
    if (passo->nome.isEmpty() || FScriptPendente(passo->nome)) passo->rotina(*this, passo->nome, passo->grava);
  }
}

void TAtualizacaoBaseDados::PExecutaAtualizacao()
{
  PCriaQueryTrabalho();
  PMarcaAtualizando(false);
  // What a run cut short left switched off is put back first.
  PRestauraEstadosGuardados();
  // One reading of the catalogue answers the whole run while no DDL runs: on
  // a database already up to date, every existence test of every step.
  PIniciaCatalogoRodada();
  try {
    PAtualizaChavePrimariaRelprfo();
    PAtualizaChavePrimariaCsosnProd();
    PAtualizaChavePrimariaSubgrade();
    PAtualizaIdNfsaidiRessarcimentoSt();

    PCriaDominios();

    // Two parameter columns are kept aside while the dictionary repair
    // changes their domains, and written back afterwards. A database that
    // does not have them yet has nothing to keep.
    // The values are written down in the database before they are cleared,
    // and forgotten only once written back: a run cut short in between
    // leaves them for the next run, which takes them from there.
    QString grupoEtiqueta, moedaDolar;
    const bool temGrupoEtiqueta = FVerificaExiste("GRUPOETQPRODPDV", "PARATLM", tvCampo);
    if (temGrupoEtiqueta) {
      grupoEtiqueta = FGuardaValorParaLimpar("PARATLM", "GRUPOETQPRODPDV");
      fbAtualizaDados("A", "PARATLM", "GRUPOETQPRODPDV=NULL", {});
    }
    const bool temMoedaDolar = FVerificaExiste("CODMOEDADOLAR", "PARACAD", tvCampo);
    if (temMoedaDolar) {
      moedaDolar = FGuardaValorParaLimpar("PARACAD", "CODMOEDADOLAR");
      fbAtualizaDados("A", "PARACAD", "CODMOEDADOLAR=NULL", {});
    }

    // Only a unique constraint the dictionary does not describe as it is goes
    // (the repair then makes the dictionary's).
    for (const char* t : {"PERFILIMPOSTO_TRIBUTACAO", "PERFILIMPOSTO_TRIBUTACAO_UF"}) {
      const QString tabela = QString::fromLatin1(t);
      const QString nome = "UNQ_" + tabela;
      if (!FVerificaExiste(nome, tabela, tvConstraint)) continue;
      const QString campos = FCamposUniqueNoDicionario(tabela);
      if (!campos.isEmpty() && FIndiceMesmosCampos(nome, campos)) continue;
      fbExcluiEstruturaConstraint(nome, tabela);
    }

    PAtualizaChavePrimariaLiqReceberConv();
    PAtualizaLocalizacaoEstoqueFilial();

    executaMomento(TMomentoPasso::CorrecoesAntesDaValidacao);

    m_faltavaDescBaseIcmsSt = !FVerificaExiste("DESCBASEICMSST", "ESTADOS", tvCampo);
    m_faltavaDescAbateIcms = !FVerificaExiste("DESCABATEICMS", "ESTADOS", tvCampo);

    // The catalogue is read once for the passes; after a pass that failed
    // it is read again, as the failure may have left anything behind.
    PRetemCatalogo();
    for (m_passagens = 1;; ++m_passagens) {
      PValidaEstrutura();
      if (!FHouveErro() || m_passagens >= 3) break;
      PLimpaErro();
      catalogoAlterado();
    }
    PLiberaCatalogo();
    executaMomento(TMomentoPasso::AposValidacao);

    if (!grupoEtiqueta.isEmpty())
      fbAtualizaDados("A", "PARATLM", "GRUPOETQPRODPDV=" + QuotedStr(grupoEtiqueta), {});
    if (temGrupoEtiqueta) estados_atualizacao::PEsqueceValor(conexao(), "PARATLM", "GRUPOETQPRODPDV");
    if (!moedaDolar.isEmpty())
      fbAtualizaDados("A", "PARACAD", "CODMOEDADOLAR=" + QuotedStr(FCompletaZeros(moedaDolar, 2)), {});
    if (temMoedaDolar) estados_atualizacao::PEsqueceValor(conexao(), "PARACAD", "CODMOEDADOLAR");

    executaMomento(TMomentoPasso::Passos);
    executaMomento(TMomentoPasso::Finais);
  } catch (...) {
    PLiberaCatalogo();
    PEncerraCatalogoRodada();
    // Whatever escapes, other machines are not left locked out, and no
    // trigger is left switched off.
    try { PCancelaTransacao(1); } catch (const EErro&) {}
    PRestauraEstadosGuardados();
    PMarcaAtualizando(true);
    PLiberaQueryTrabalho();
    throw;
  }
  PRestauraEstadosGuardados();
  PMarcaAtualizando(true);
  try {
    executaMomento(TMomentoPasso::AposLiberarTrava);
  } catch (...) {
    PRestauraEstadosGuardados();
    PEncerraCatalogoRodada();
    PLiberaQueryTrabalho();
    throw;
  }
  PRestauraEstadosGuardados();
  PEncerraCatalogoRodada();
  PLiberaQueryTrabalho();
}
